#include <SDL2/SDL.h>
#include <emscripten.h>

#include "engine/platform/sdl_gl_target.h"
#include "engine/render/gl/gl_api.h"

// The page keeps its env(safe-area-inset-*) in CSS pixels (left, top, right, bottom), measured
// again whenever the page's size or orientation changes.
EM_JS(void, ReadSafeInsets, (float* insets), {
  const kept = Module.dartdojoSafeInsets || [ 0, 0, 0, 0 ];
  for (let i = 0; i < 4; ++i) HEAPF32[(insets >> 2) + i] = Number(kept[i]) || 0;
});

namespace engine {

// SDL asks emscripten for a WebGL 2 context when GL ES 3.0 is requested.
const char* SdlGlTarget::ContextName() {
  return "WebGL 2";
}

// The page's canvas is the display.
bool SdlGlTarget::DisplayReachable(std::string*) {
  return true;
}

int SdlGlTarget::InitVideo() {
  return SDL_InitSubSystem(SDL_INIT_VIDEO);
}

// A page gets no signals, and its canvas goes only with the page.
void SdlGlTarget::WatchDisplay(void (*)()) {}
void SdlGlTarget::CatchStopSignals() {}
void SdlGlTarget::ReleaseStopSignals() {}
int SdlGlTarget::TakeStopSignal() {
  return 0;
}

void SdlGlTarget::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

bool SdlGlTarget::CheckContext(std::string* error) {
  if (GlVersion() >= 30) return true;
  *error = "the browser gave no WebGL 2 context";
  return false;
}

// The browser shows each frame at its animation frame; SDL's swap interval would ask for a
// main loop that the page's own callback already is.
bool SdlGlTarget::StartVsync() {
  return true;
}

bool SdlGlTarget::pacedOutside() {
  return true;
}

// Sleeping would block the page: the browser calls the next frame back instead.
void SdlGlTarget::WaitForEvents(double) {}

RectOffset SdlGlTarget::SafeInsets() {
  float insets[4] = {0, 0, 0, 0};
  ReadSafeInsets(insets);
  return {insets[0], insets[2], insets[1], insets[3]};
}

}  // namespace engine
