#pragma once

// The one place the GL functions come from: epoxy on the desktop, emscripten's GLES 3 header
// (WebGL 2) in the browser, so the renderer's code is the same on both.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

#include <cstdio>
#else
#include <epoxy/gl.h>
#endif

#ifdef __EMSCRIPTEN__
// WebGL clears depth with a double as desktop GL does; the ES header declares only the float
// form, emscripten's library has both.
extern "C" void glClearDepth(double depth);
#endif

namespace engine {

// The current context's version as major * 10 + minor (33 for 3.3), 0 without a context.
inline int GlVersion() {
#ifdef __EMSCRIPTEN__
  // "OpenGL ES 3.0 (WebGL 2.0)", or null when no context is current.
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  int minor = 0;
  if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
  return major * 10 + minor;
#else
  return epoxy_gl_version();
#endif
}

// Whether the context is desktop GL rather than GL ES (or WebGL).
inline bool GlIsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
