#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/baked_art.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "tests/game/scenes/scene_options_fixture.h"
#include "tests/support/virtual_display.h"

namespace game::testing {

// One private display, window and renderer for the whole suite: opening them costs far more
// than a test. Each test brings its own engine and game scene.
class ScreenEnvironment {
 public:
  static ScreenEnvironment& Get() {
    static ScreenEnvironment environment;
    return environment;
  }

  // Empty when ready; else why the suite cannot draw.
  const std::string& failure() const { return failure_; }
  engine::SdlPlatform& platform() { return *platform_; }
  engine::Renderer& renderer() { return *renderer_; }
  // The baked art the renderer draws with: its font lays texts out as they are drawn.
  const engine::BakedArt& art() const { return *art_; }

 private:
  ScreenEnvironment() {
    if (!display_.ready()) {
      failure_ = "Xvfb could not be started (package xvfb)";
      return;
    }
    display_.Use();
    unsetenv("WAYLAND_DISPLAY");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string error;
    platform_ = engine::SdlPlatform::Open({}, &error);
    if (!platform_) {
      failure_ = "no window: " + error;
      return;
    }
    art_ =
        engine::BakedArt::Load(std::filesystem::path(DARTDOJO_BINARY_DIR) / "assets/art", &error);
    if (!art_) {
      failure_ = "no baked art: " + error;
      return;
    }
    renderer_ = engine::CreateGlRenderer(art_, &error);
    if (!renderer_) failure_ = "no renderer: " + error;
  }

  testing_support::VirtualDisplay display_;
  std::unique_ptr<engine::SdlPlatform> platform_;
  std::shared_ptr<const engine::BakedArt> art_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::string failure_;
};

// A drawn frame and what can be asked of it, in game-area pixels from the top left.
struct Frame {
  engine::Screenshot shot;
  glm::ivec2 origin{0};  // of the game area in the shot, from the top left
  glm::ivec2 size{0};

  glm::vec3 Pixel(glm::ivec2 at) const {
    const glm::ivec2 p =
        glm::clamp(origin + at, glm::ivec2(0), glm::ivec2(shot.width, shot.height) - 1);
    const size_t index = (static_cast<size_t>(p.y) * shot.width + p.x) * 4;
    return glm::vec3(shot.rgba[index], shot.rgba[index + 1], shot.rgba[index + 2]) / 255.0f;
  }
  // Mean colour over a box of game-area pixels.
  glm::vec3 Mean(glm::ivec2 min, glm::ivec2 max) const {
    glm::vec3 sum(0);
    int count = 0;
    for (int y = min.y; y < max.y; ++y) {
      for (int x = min.x; x < max.x; ++x, ++count) sum += Pixel({x, y});
    }
    return count ? sum / static_cast<float>(count) : sum;
  }
  // Mean absolute difference per channel against another frame, over a box (whole area if
  // the box is empty).
  float Difference(const Frame& other, glm::ivec2 min = {0, 0}, glm::ivec2 max = {0, 0}) const {
    if (max == glm::ivec2(0)) max = size;
    double sum = 0;
    int count = 0;
    for (int y = min.y; y < max.y; y += 2) {
      for (int x = min.x; x < max.x; x += 2, ++count) {
        const glm::vec3 d = glm::abs(Pixel({x, y}) - other.Pixel({x, y}));
        sum += (d.x + d.y + d.z) / 3;
      }
    }
    return count ? static_cast<float>(sum / count) : 0;
  }
  // How far the frame is from one flat colour: the spread of its brightness.
  float Spread() const {
    double sum = 0, squares = 0;
    int count = 0;
    for (int y = 0; y < size.y; y += 3) {
      for (int x = 0; x < size.x; x += 3, ++count) {
        const glm::vec3 c = Pixel({x, y});
        const double luma = (c.x + c.y + c.z) / 3;
        sum += luma;
        squares += luma * luma;
      }
    }
    const double mean = sum / count;
    return static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)));
  }
};

// The game scene in the window, driven like the headless harness.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenEnvironment& environment = ScreenEnvironment::Get();
    ASSERT_TRUE(environment.failure().empty()) << environment.failure();
    std::string error;
    ASSERT_TRUE(StartGameScene(engine, SceneOptions(data.path()), &error)) << error;
    engine.SetScreenSize(glm::vec2(environment.platform().gameAreaSize()));
  }

  Frame Draw() {
    ScreenEnvironment& environment = ScreenEnvironment::Get();
    engine::SdlPlatform& platform = environment.platform();
    environment.platform().PollEvents();
    engine.SetScreenSize(glm::vec2(platform.gameAreaSize()));
    environment.renderer().Render(engine, platform.drawableSize(), platform.gameAreaOrigin(),
                                  platform.gameAreaSize());
    Frame frame;
    frame.shot = environment.renderer().ReadPixels();
    frame.size = platform.gameAreaSize();
    const glm::ivec2 glOrigin = platform.gameAreaOrigin();
    frame.origin = {glOrigin.x, frame.shot.height - glOrigin.y - frame.size.y};
    platform.Present();
    return frame;
  }

  // The game in battle with the guide closed, `settle` game seconds after the run began (from
  // about 5 s the level's start banner has gone).
  void StartBattle(double settle = 4) {
    GameManager::Instance().StartGame();
    engine.Advance(0.1);
    TipsUILogic::Instance().view->closeBtn_guideTip->Click();
    engine.Advance(settle);
  }

  void Press(glm::vec2 at) { engine.PushPointer({engine::PointerEvent::Kind::Down, at, 0}); }
  void Release(glm::vec2 at) { engine.PushPointer({engine::PointerEvent::Kind::Up, at, 0}); }
  glm::vec2 screen() const { return engine.screenSize(); }

  // Draws with and without `object` shown; the frames must differ inside its screen box.
  float ShownDifference(engine::GameObject& object, glm::ivec2 min, glm::ivec2 max) {
    const bool was = object.activeSelf();
    object.SetActive(true);
    const Frame shown = Draw();
    object.SetActive(false);
    const Frame hidden = Draw();
    object.SetActive(was);
    return shown.Difference(hidden, min, max);
  }

  // The widget's rectangle in game-area pixels from the top left.
  static void ScreenBox(const engine::RectTransform& rect, glm::vec2 screenSize, glm::ivec2& min,
                        glm::ivec2& max) {
    const engine::UiRect canvas = rect.Rect(screenSize);
    const glm::vec2 a = engine::Canvas::CanvasToScreen(canvas.min, screenSize);
    const glm::vec2 b = engine::Canvas::CanvasToScreen(canvas.max, screenSize);
    min = glm::ivec2(glm::min(a, b));
    max = glm::ivec2(glm::max(a, b));
  }

  // Keeps the frame as a PNG where DARTDOJO_SCREENSHOT_DIR points, for a person to look at.
  static void Keep(const Frame& frame, const std::string& name);

  engine::Engine engine{7};
  engine::TempFolder data;
};

}  // namespace game::testing
