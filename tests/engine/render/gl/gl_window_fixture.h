#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "tests/support/virtual_display.h"

namespace engine::testing {

// A hidden SDL window with a GL 3.3 core context (depth, 8 stencil bits) on a private Xvfb,
// shared by the suite: starting a display and a context per test would dominate its time.
// Mesa's software rasteriser draws, so no test depends on a GPU; a missing Xvfb or GL fails the
// suite with the reason rather than skipping it.
class GlWindowTest : public ::testing::Test {
 public:
  // A 9:16 window, a fifth of the reference resolution.
  static constexpr int kWidth = 216;
  static constexpr int kHeight = 384;
  // Room beside the game area, where the field goes on.
  static constexpr int kWindowWidth = 320;

 protected:
  // The window comes from the desktop platform, as the game's does: the same context
  // attributes, and the platform keeps the GL driver's own allocations from the leak checker.
  static void SetUpTestSuite() {
    display_ = std::make_unique<testing_support::VirtualDisplay>();
    if (!display_->ready()) {
      failure_ = "Xvfb could not be started (the xvfb package is needed)";
      return;
    }
    display_->Use();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SdlPlatform::Settings settings;
    settings.windowSize = {kWindowWidth, kHeight};
    platform_ = SdlPlatform::Open(settings, &failure_);
  }
  static void TearDownTestSuite() {
    platform_.reset();
    display_.reset();
  }
  void SetUp() override { ASSERT_TRUE(failure_.empty()) << failure_; }

  // The pixel at (x, y) from the top left of a shot.
  static glm::ivec4 At(const Screenshot& shot, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
    return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], shot.rgba[i + 3]};
  }

 private:
  static inline std::unique_ptr<testing_support::VirtualDisplay> display_;
  static inline std::unique_ptr<SdlPlatform> platform_;
  static inline std::string failure_;
};

}  // namespace engine::testing
