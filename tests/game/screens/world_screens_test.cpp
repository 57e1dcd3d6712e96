// The world round the floor, drawn: each map's sky and scenery, the haze the floor's far end
// melts into, the props beside the floor, and the aim marker's disc shown only while aiming.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/art/map_worlds.h"
#include "game/combat/aim_controller.h"
#include "game/core/game_manager.h"
#include "game/field/land_manager.h"
#include "game/field/map_scenery.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"
#include "game/ui/main_ui_view.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/screens/screen_fixture.h"

namespace game::testing {
namespace {

float Distance(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return d.x + d.y + d.z;
}

// Pixels of the box that differ plainly between two frames.
int ChangedPixels(const Frame& a, const Frame& b, glm::ivec2 min, glm::ivec2 max) {
  int changed = 0;
  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x)
      changed += Distance(a.Pixel({x, y}), b.Pixel({x, y})) > 0.15f;
  }
  return changed;
}

class WorldScreensTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine.Advance(2);
    view = engine.world().FindObjectOfType<MainUIView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->mapGroup);
    ASSERT_EQ(view->mapGroup->transform().childCount(), 4u);
    scenery = MapScenery::InstanceOrNull();
    ASSERT_NE(scenery, nullptr);
    ASSERT_TRUE(scenery->backdrop && scenery->sideProps);
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
  }

  void ChooseMap(int map) {
    view->mapGroup->transform().GetChild(map).gameObject().GetComponent<engine::Button>()->Click();
    engine.Advance(0.2);
  }

  // The title's widgets out of the way, so the world behind them can be read.
  void HideMenu() {
    engine::Canvas* menu = engine::Canvas::RootCanvasOf(view->gameObject());
    ASSERT_NE(menu, nullptr);
    menu->SetEnabled(false);
  }

  // The screen row of ground straight ahead at `distance` from the camera, or of the horizon
  // for a very far one.
  int GroundRow(float distance, float height = 0) const {
    const glm::vec3 eye = camera->transform().position();
    glm::vec3 ahead = camera->transform().forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    const glm::vec3 at = glm::vec3(eye.x, height, eye.z) + ahead * distance;
    return static_cast<int>(camera->WorldToScreenPoint(at).y);
  }
  int HorizonRow() const { return GroundRow(5000, camera->transform().position().y); }

  MainUIView* view = nullptr;
  MapScenery* scenery = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(WorldScreensTest, EachMapHasASkyThatRunsFromItsTopToItsHorizonAndSceneryOnIt) {
  HideMenu();
  const int horizon = HorizonRow();
  ASSERT_GT(horizon, 8) << "the horizon is off the top of the view";
  const int x = static_cast<int>(screen().x / 2);
  const glm::ivec2 band(0, horizon + 4), bandEnd(static_cast<int>(screen().x), GroundRow(90));
  std::vector<glm::vec3> tops;
  for (int map = 0; map < 4; ++map) {
    ChooseMap(map);
    const Frame world = Draw();
    Keep(world, "world_" + std::to_string(map));
    scenery->backdrop->SetEnabled(false);
    const Frame sky = Draw();
    scenery->backdrop->SetEnabled(true);
    const glm::vec3 top = sky.Mean({x - 4, 0}, {x + 4, 2});
    const glm::vec3 low = sky.Mean({x - 4, horizon - 2}, {x + 4, horizon});
    EXPECT_GT(Distance(top, low), 0.12f) << "map " << map << ": the sky is one flat colour";
    EXPECT_GT(world.Difference(sky, band, bandEnd), 0.03f)
        << "map " << map << ": no scenery stands on the horizon";
    tops.push_back(top);
  }
  for (size_t a = 0; a < tops.size(); ++a) {
    for (size_t b = a + 1; b < tops.size(); ++b) {
      EXPECT_GT(Distance(tops[a], tops[b]), 0.1f) << "maps " << a << " and " << b << " share a sky";
    }
  }
}

TEST_F(WorldScreensTest, TheFloorsFarEndMeltsIntoTheHazeWithoutAnEdge) {
  HideMenu();
  for (int map = 0; map < 4; ++map) {
    ChooseMap(map);
    // The scenery and props off, so only the floor meets the sky.
    scenery->backdrop->SetEnabled(false);
    scenery->sideProps->SetEnabled(false);
    const Frame frame = Draw();
    scenery->backdrop->SetEnabled(true);
    scenery->sideProps->SetEnabled(true);
    // From the horizon down to ground mostly in the fog: a floor ending there would show a
    // step from one row to the next.
    const int from = HorizonRow(), to = GroundRow(art::worlds::kFogStart + 30);
    ASSERT_LT(from + 10, to);
    for (const float across : {0.3f, 0.5f, 0.7f}) {
      const int x = static_cast<int>(screen().x * across);
      float steepest = 0;
      for (int y = from; y < to; ++y) {
        steepest = std::max(steepest, Distance(frame.Pixel({x, y}), frame.Pixel({x, y + 1})));
      }
      EXPECT_LT(steepest, 0.12f) << "map " << map << ", column " << x << ": a hard edge";
    }
  }
}

TEST_F(WorldScreensTest, PropsStandBesideTheFloorAndRideIt) {
  HideMenu();
  // They ride the floor because they are drawn with it.
  ASSERT_TRUE(LandManager::Instance().floor);
  EXPECT_EQ(&scenery->sideProps->gameObject(), &LandManager::Instance().floor->gameObject());
  const int top = HorizonRow(), bottom = GroundRow(25);
  const int edge = static_cast<int>(screen().x * 0.25f), width = static_cast<int>(screen().x);
  for (int map = 0; map < 4; ++map) {
    ChooseMap(map);
    const Frame with = Draw();
    scenery->sideProps->SetEnabled(false);
    const Frame without = Draw();
    scenery->sideProps->SetEnabled(true);
    EXPECT_GT(ChangedPixels(with, without, {0, top}, {edge, bottom}), 300) << "map " << map;
    EXPECT_GT(ChangedPixels(with, without, {width - edge, top}, {width, bottom}), 300)
        << "map " << map;
  }
}

TEST_F(WorldScreensTest, TheChosenMapsButtonStandsOutFromTheOthers) {
  engine::Transform& maps = view->mapGroup->transform();
  ChooseMap(2);
  for (size_t map = 0; map < maps.childCount(); ++map) {
    const float scale = maps.GetChild(map).localScale().x;
    if (map == 2) {
      EXPECT_GT(scale, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(scale, 1.0f) << map;
    }
  }
  // Its picture is drawn differently from its own unchosen one.
  glm::ivec2 min, max;
  ScreenBox(*maps.GetChild(2).gameObject().GetComponent<engine::RectTransform>(), screen(), min,
            max);
  const Frame chosen = Draw();
  Keep(chosen, "title_chosen_map");
  ChooseMap(0);
  const Frame other = Draw();
  EXPECT_GT(chosen.Difference(other, min, max), 0.05f);
}

TEST_F(WorldScreensTest, TheAimDiscShowsOnlyWhileAPressAims) {
  GameManager::Instance().StartGame();
  engine.Advance(0.1);
  TipsUILogic::Instance().view->closeBtn_guideTip->Click();
  engine.Advance(4);
  GameUIView& hud = *GameUILogic::Instance().view;
  ASSERT_TRUE(hud.aim);
  engine::Transform* bg = hud.aim->Find("bg");
  ASSERT_NE(bg, nullptr);
  auto* disc = bg->gameObject().GetComponent<engine::Image>();
  ASSERT_NE(disc, nullptr);
  EXPECT_FLOAT_EQ(disc->color.w, 0) << "the disc shows with no press";

  const glm::vec2 press{screen().x * 0.5f, screen().y * 0.45f};
  // The battle-start banner takes presses for a moment: press until one aims.
  const AimController& aim = AimController::Instance();
  for (int tries = 0; tries < 20 && !aim.isAimAt; ++tries) {
    engine.PushPointer({engine::PointerEvent::Kind::Down, press, 0});
    engine.Advance(0.25);
  }
  ASSERT_TRUE(aim.isAimAt);
  engine.Advance(0.3);
  EXPECT_GT(disc->color.w, 0.2f) << "no disc while aiming";
  glm::ivec2 min, max;
  ScreenBox(*bg->gameObject().GetComponent<engine::RectTransform>(), screen(), min, max);
  EXPECT_LT(glm::distance(glm::vec2(min + max) / 2.0f, press), 4.0f) << "not under the finger";
  // Drawn where it stands.
  const float shownAlpha = disc->color.w;
  const Frame shown = Draw();
  Keep(shown, "aim_disc");
  disc->color.w = 0;
  const Frame hidden = Draw();
  disc->color.w = shownAlpha;
  EXPECT_GT(shown.Difference(hidden, min, max), 0.02f);

  engine.PushPointer({engine::PointerEvent::Kind::Up, press, 0});
  engine.Advance(0.5);
  EXPECT_FLOAT_EQ(disc->color.w, 0) << "the disc stays after the release";
}

// The battle keeps the world chosen on the title: its scenery stands behind the field and the
// far floor sinks into that map's haze.
class WorldBattleTest : public WorldScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(WorldBattleTest, TheBattleStandsInTheChosenWorld) {
  const int map = GetParam();
  ChooseMap(map);
  GameManager::Instance().StartGame();
  engine.Advance(0.1);
  TipsUILogic::Instance().view->closeBtn_guideTip->Click();
  engine.Advance(5);
  const Frame battle = Draw();
  Keep(battle, "battle_map_" + std::to_string(map));
  scenery->backdrop->SetEnabled(false);
  const Frame bare = Draw();
  scenery->backdrop->SetEnabled(true);
  const glm::ivec2 band(0, HorizonRow()), bandEnd(static_cast<int>(screen().x), GroundRow(90));
  EXPECT_GT(battle.Difference(bare, band, bandEnd), 0.03f) << "no scenery behind the field";
  const art::palette::Rgb haze = art::worlds::kWorlds[static_cast<size_t>(map)].horizon;
  const glm::vec3 hazeColour(haze.red(), haze.green(), haze.blue());
  // Clear of the HUD's top bar and the side buttons: the floor just short of the fog's end.
  const int row = GroundRow(art::worlds::kFogEnd - 3);
  const int x = static_cast<int>(screen().x * 0.35f);
  EXPECT_LT(Distance(bare.Mean({x - 10, row - 2}, {x + 10, row + 2}), hazeColour), 0.1f)
      << "the far floor does not sink into the haze";
}

INSTANTIATE_TEST_SUITE_P(Maps, WorldBattleTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace game::testing
