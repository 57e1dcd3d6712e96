#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <glm/glm.hpp>

#include "engine/render/gl/gl_renderer.h"
#include "tests/support/virtual_display.h"

// The leak checker's switches, present only in sanitizer builds.
extern "C" {
void __lsan_disable() __attribute__((weak));
void __lsan_enable() __attribute__((weak));
// What the D-Bus link and the GL loader allocate on their own threads, beyond the reach of the
// switches above, stays theirs for the life of the process.
inline __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libepoxy.so\n";
}
}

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
  // Room beside the game area for letterbox bars.
  static constexpr int kWindowWidth = 320;

 protected:
  static void SetUpTestSuite() {
    // SDL's D-Bus link, the GL driver and the GL loader keep a few allocations for the life of
    // the process: theirs, not ours.
    if (__lsan_disable) __lsan_disable();
    OpenWindow();
    if (__lsan_enable) __lsan_enable();
  }
  static void OpenWindow() {
    display_ = std::make_unique<testing_support::VirtualDisplay>();
    if (!display_->ready()) {
      failure_ = "Xvfb could not be started (the xvfb package is needed)";
      return;
    }
    display_->Use();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      failure_ = std::string("SDL video does not start: ") + SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow("gl test", 0, 0, kWindowWidth, kHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      failure_ = std::string("no window: ") + SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      failure_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
      return;
    }
    // The loader's tables are filled on first use.
    epoxy_gl_version();
    epoxy_has_gl_extension("GL_KHR_debug");
    PinGlDriver();
  }
  // Unloaded when the display closes, the driver would take its references to what it keeps
  // along, and the leak checker would blame those on us: pinned, it stays to the end.
  static void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
          const std::string name = info->dlpi_name ? info->dlpi_name : "";
          if (name.find("/dri/") != std::string::npos ||
              name.find("libgallium") != std::string::npos) {
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
          }
          return 0;
        },
        nullptr);
  }
  static void TearDownTestSuite() {
    if (__lsan_disable) __lsan_disable();
    CloseWindow();
    if (__lsan_enable) __lsan_enable();
  }
  static void CloseWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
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
  static inline SDL_Window* window_ = nullptr;
  static inline SDL_GLContext context_ = nullptr;
  static inline std::string failure_;
};

}  // namespace engine::testing
