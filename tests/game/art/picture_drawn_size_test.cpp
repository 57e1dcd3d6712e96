#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/baked_art.h"
#include "engine/render/sprite.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/bot/auto_player.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scene_builder.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game::art {
namespace {

using DrawnSizes = std::map<std::string, glm::vec2>;

// Screens up to a third larger than the reference (1440 x 2560) still get a picture at least
// as sharp as their pixels, give or take a quarter.
constexpr float kHeadroom = 1.34f;
// Pictures up to this many pixels a side cost too little to be worth checking.
constexpr int kSmallSide = 96;

// "dart_level_7" belongs to "dart_level_": the members of a family are drawn in the same places,
// though a session may show only some of them there.
std::string Family(const std::string& name) {
  const size_t end = name.find_last_not_of("0123456789");
  return end == std::string::npos ? name : name.substr(0, end + 1);
}

// The largest size, in pixels of the 1080 x 1920 reference, at which each whole picture on a
// screen canvas is drawn now. Sliced pictures keep their corners at the stored size and
// stretch their middle, so their stored size is not what they are drawn at.
void NoteDrawnSizes(const engine::World& world, const engine::BakedArt& art, DrawnSizes& sizes) {
  const glm::vec2 screen = engine::Canvas::kReferenceResolution;
  std::vector<engine::Graphic*> graphics;
  for (const engine::Canvas* canvas :
       engine::Canvas::RootCanvases(world, engine::Canvas::RenderMode::ScreenSpace)) {
    canvas->GraphicsInDrawOrder(graphics);
    for (const engine::Graphic* graphic : graphics) {
      const auto* image = dynamic_cast<const engine::Image*>(graphic);
      if (!image || !image->sprite || graphic->color.w <= 0) continue;
      const engine::PictureRegion* region = art.FindPicture(image->sprite->name());
      if (!region || region->border != glm::vec4(0)) continue;
      const engine::RectTransform::Placement placement =
          engine::RectTransform::PlacementOf(graphic->gameObject(), screen);
      const glm::vec2 layout = placement.layout.size();
      const glm::vec2 drawn(glm::length(placement.linear * glm::vec2(layout.x, 0)),
                            glm::length(placement.linear * glm::vec2(0, layout.y)));
      glm::vec2& largest = sizes[image->sprite->name()];
      largest = glm::max(largest, drawn);
    }
  }
}

// The automatic player visits every page and level flow a player meets in its first minutes.
DrawnSizes DrawnSizesOfBotPlay(const engine::BakedArt& art, double gameSeconds) {
  engine::TempFolder data("dartdojo-drawn-sizes");
  engine::Engine engine(5);
  std::string error;
  DrawnSizes sizes;
  EXPECT_TRUE(StartGameScene(engine, testing::SceneOptions(data.path()), &error)) << error;
  if (!error.empty()) return sizes;
  NoteDrawnSizes(engine.world(), art, sizes);
  GameManager::Instance().StartGame();
  engine.world().CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
  while (engine.clock().time() < gameSeconds && engine.clock().unscaledTime() < gameSeconds * 3) {
    engine.Advance(1 / 30.0);
    NoteDrawnSizes(engine.world(), art, sizes);
  }
  return sizes;
}

TEST(PictureDrawnSizeTest, NoWholePictureIsStoredMuchLargerThanItIsDrawn) {
  std::string error;
  const auto art =
      engine::BakedArt::Load(std::filesystem::path(DARTDOJO_BINARY_DIR) / "assets/art", &error);
  ASSERT_NE(art, nullptr) << error;
  const DrawnSizes sizes = DrawnSizesOfBotPlay(*art, 8 * 60);
  // The walk must reach the battle's HUD, its banners and the pages, or it checks little.
  for (const char* sample : {"startBtn_label", "ninjaHead_0", "gameProgressText", "coin1",
                             "dart_level_1", "bigSkillIcon_1"}) {
    EXPECT_TRUE(sizes.count(sample)) << sample << " was never drawn";
  }
  DrawnSizes families;
  for (const auto& [name, drawn] : sizes) {
    glm::vec2& largest = families[Family(name)];
    largest = glm::max(largest, drawn);
  }
  for (const auto& [name, ignored] : sizes) {
    const glm::vec2 drawn = families[Family(name)];
    const engine::PictureRegion& region = *art->FindPicture(name);
    const glm::ivec2 stored(region.width, region.height);
    if (std::max(stored.x, stored.y) <= kSmallSide) continue;
    const glm::vec2 room = glm::ceil(drawn * kHeadroom);
    EXPECT_TRUE(stored.x <= room.x || stored.y <= room.y)
        << name << " is stored at " << stored.x << "x" << stored.y << " and drawn at most at "
        << std::lround(drawn.x) << "x" << std::lround(drawn.y);
  }
}

}  // namespace
}  // namespace game::art
