#pragma once

namespace engine {

// Whether this build may start threads of its own. A browser build without shared memory cannot:
// the work the engine hands to workers elsewhere then runs on the main thread, at the end of a
// frame or one slice a frame. The classes that start threads take this as their default and let
// tests choose either way.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// Whether files can share memory between processes. The browser's file system cannot, and what
// it keeps is copied out file by file, so a store there keeps one file between saves.
#ifdef __EMSCRIPTEN__
inline constexpr bool kSharedMemoryFiles = false;
#else
inline constexpr bool kSharedMemoryFiles = true;
#endif

}  // namespace engine
