# The browser build: WebAssembly + WebGL 2 without threads, configured by emcmake from
# scripts/web.sh. The libraries come from DARTDOJO_WEB_PREFIX (built there from Debian's
# sources); the baked assets from DARTDOJO_HOST_DIR, a native build of the art baker and the
# bundle packer, since neither tool can run inside the browser build.

set(DARTDOJO_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser")
set(DARTDOJO_HOST_DIR "" CACHE PATH "Native build folder holding the baked assets/")
# -O2 rather than -Os: measured here, -Os made the wasm 8% smaller (1.07 MB against 1.17 MB
# gzip-compressed, 2% of the whole download of about 4.9 MiB) and the loading 10% slower in
# headless chromium. (-flto made it a little larger.)
set(DARTDOJO_WEB_OPTIMIZE "-O2" CACHE STRING "Optimisation level of the browser build")
# What the page calls through Module.ccall, and the runtime methods it uses.
# (The browser's file system is used from the game's own EM_JS code only, which hands it to the
# page's store keeper.)
set(web_exported_functions _main,_dartdojo_debug_state)
set(web_runtime_methods ccall,cwrap)

foreach(needed DARTDOJO_WEB_PREFIX DARTDOJO_HOST_DIR)
  if(NOT ${needed})
    message(FATAL_ERROR "the browser build needs -D${needed}=...; scripts/web.sh sets it")
  endif()
endforeach()
set(web_prefix ${DARTDOJO_WEB_PREFIX})
set(web_assets ${DARTDOJO_HOST_DIR}/assets)
foreach(needed ${web_prefix}/lib/libSDL2.a ${web_prefix}/lib/libsqlite3.a ${web_prefix}/lib/libzip.a
        ${web_prefix}/lib/libz.a ${web_prefix}/include/glm ${web_assets}/Android/jsonconfig.ab
        ${web_assets}/art/pictures.json ${DARTDOJO_HOST_DIR}/settings.json)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "${needed} is missing; scripts/web.sh builds it")
  endif()
endforeach()

set(CMAKE_C_FLAGS_RELEASE "${DARTDOJO_WEB_OPTIMIZE} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${DARTDOJO_WEB_OPTIMIZE} -DNDEBUG")
# The game catches its bad-input errors (JSON, files, the command line), so exceptions must be
# caught in the browser too; emscripten only throws them by default. Its catching wraps every
# call that might throw in a trip through JavaScript, which costs size and time wherever it is
# compiled in, so only the files that catch have it (found by their `catch (`, so a new one is
# too), and those that hold routines: without it, this compiler makes a coroutine's hand-over a
# tail call, which the browsers' WebAssembly cannot take everywhere yet. An exception still
# passes through the other files' calls on its way to a catch, without running their
# destructors: the game catches only to stop with a message, or to carry on past a failed
# refresh of the HUD, which holds nothing.
add_link_options(-fexceptions)
file(GLOB_RECURSE web_catch_candidates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp
     ${CMAKE_SOURCE_DIR}/sdk/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/app/*.cpp)
foreach(source IN LISTS web_catch_candidates)
  file(STRINGS ${source} needs_exceptions REGEX "catch \\(|co_await|co_return|co_yield")
  if(needs_exceptions)
    set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -fexceptions)
  endif()
endforeach()
# Its C++ library (libc++ 13) keeps coroutines under std::experimental: cmake/web_compat names
# them in std and stands in for the other C++20 parts it lacks. The compiler's note that the
# experimental names go away concerns later emscriptens, which need no stand-ins.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web_compat/cxx20_library.h>")

# The libraries' folders are searched as our own, before emscripten's: its sysroot has SDL 1
# headers under the same names.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
function(dd_web_library name file)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${web_prefix}/lib/${file}
                        INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include)
endfunction()
dd_web_library(dd_web_sdl2 libSDL2.a)
# Both <SDL.h> and <SDL2/SDL.h> are in use, as with pkg-config's include folder natively.
set_property(TARGET dd_web_sdl2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${web_prefix}/include/SDL2)
dd_web_library(dd_web_sqlite3 libsqlite3.a)
dd_web_library(dd_web_zlib libz.a)
dd_web_library(dd_web_libzip libzip.a)
set_property(TARGET dd_web_libzip PROPERTY INTERFACE_LINK_LIBRARIES dd_web_zlib)

# glm, nlohmann-json, CLI11 and stb headers, linked into the prefix by scripts/web.sh.
add_library(dd_web_headers INTERFACE)
target_include_directories(dd_web_headers SYSTEM INTERFACE ${web_prefix}/include
                           ${CMAKE_SOURCE_DIR}/cmake/web_compat)
add_library(dd_web_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web_stb.c)
target_link_libraries(dd_web_stb PUBLIC dd_web_headers)
target_compile_options(dd_web_stb PRIVATE -w)

set(DD_ENGINE_PUBLIC_LIBS dd_web_headers)
set(DD_ENGINE_PRIVATE_LIBS dd_web_sqlite3 dd_web_libzip dd_web_sdl2 dd_web_stb)
set(DD_CLI_LIBS)

# Links `target` as dartdojo.js + .wasm + .data (the baked assets at /assets and the account
# settings at /settings.json, where the game looks beside its binary) into site/, and copies the
# page from web/ beside them: site/ holds the page alone, to be served as it is. The assets are
# the host build's, their PNGs deflated again for size.
function(dd_web_page target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${web_assets}/*)
  set(packed_assets ${CMAKE_BINARY_DIR}/assets)
  set(packed_stamp ${CMAKE_BINARY_DIR}/assets.stamp)
  add_custom_command(
    OUTPUT ${packed_stamp}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/web_assets_repack.py ${web_assets}
            ${packed_assets}
    COMMAND ${CMAKE_COMMAND} -E touch ${packed_stamp}
    DEPENDS ${asset_files} ${CMAKE_SOURCE_DIR}/cmake/web_assets_repack.py
    COMMENT "Deflating the baked pictures again for the page")
  add_custom_target(web_assets DEPENDS ${packed_stamp})
  add_dependencies(${target} web_assets)
  # SDL's Web Audio driver calls these from its own JavaScript. Their names start with '$',
  # which the Makefile generator's link step doubles however it is quoted: a file keeps it.
  set(library_funcs ${CMAKE_BINARY_DIR}/web_library_funcs.json)
  file(WRITE ${library_funcs} "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
  set(flags
      -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
      -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
      -sENVIRONMENT=web
      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
      "-sEXPORTED_FUNCTIONS=[${web_exported_functions}]"
      "-sEXPORTED_RUNTIME_METHODS=[${web_runtime_methods}]"
      ${DARTDOJO_WEB_OPTIMIZE}
      "SHELL:--preload-file ${packed_assets}@/assets"
      "SHELL:--preload-file ${DARTDOJO_HOST_DIR}/settings.json@/settings.json")
  target_link_options(${target} PRIVATE ${flags})
  set(site ${CMAKE_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site}
                        LINK_DEPENDS "${packed_stamp};${DARTDOJO_HOST_DIR}/settings.json")

  file(GLOB_RECURSE page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  # A template (.in) is filled in below, not served as it is.
  list(FILTER page_files EXCLUDE REGEX "\\.in$")
  # The web app's icons, baked by the host build from the game's art.
  file(GLOB icon_files CONFIGURE_DEPENDS ${DARTDOJO_HOST_DIR}/icons/web/*.png)
  if(NOT icon_files)
    message(FATAL_ERROR "${DARTDOJO_HOST_DIR}/icons/web holds no icons; scripts/web.sh bakes them")
  endif()
  set(copied)
  foreach(file IN LISTS page_files icon_files)
    get_filename_component(relative ${file} NAME)
    add_custom_command(OUTPUT ${site}/${relative}
                       COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/${relative}
                       DEPENDS ${file})
    list(APPEND copied ${site}/${relative})
  endforeach()
  if(NOT copied)
    message(WARNING "web/ holds no page yet: only dartdojo.js, .wasm and .data are built")
  endif()
  add_custom_target(web_page ALL DEPENDS ${copied})
  add_dependencies(${target} web_page)
  # Once every file is in place: the service worker with the build's stamp and file list, and
  # the brotli copies.
  set(worker_template ${CMAKE_SOURCE_DIR}/web/service_worker.js.in)
  add_custom_command(
    OUTPUT ${site}/service_worker.js
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/web_offline.py ${site} ${worker_template}
    DEPENDS ${target} ${copied} ${worker_template} ${CMAKE_SOURCE_DIR}/cmake/web_offline.py
    COMMENT "Writing the service worker and the brotli copies")
  add_custom_target(web_offline ALL DEPENDS ${site}/service_worker.js)
endfunction()
