#!/usr/bin/env bash
# Builds the browser build (WebAssembly + WebGL 2, no threads) into build/web/, and the page
# alone into build/web/site/: index.html and the rest of web/, dartdojo.js, dartdojo.wasm and
# dartdojo.data (the baked assets, preloaded into the page's file system as /assets and
# /settings.json). Only site/ is served: the rest is the build's (sources, libraries, logs).
#
# Nothing is downloaded but Debian packages and Debian source packages (apt-get source).
# emscripten's own ports would download, so none is used; every library the engine links is
# built here from Debian's sources, once, cached under build/web/deps/:
# - SDL2 (libsdl2): emcmake, static, with its emscripten video (WebGL 2 context) and audio
#   (Web Audio) drivers and without threads.
# - SQLite (sqlite3): the progress store. Its tree makes the one-file amalgamation natively
#   (needs tclsh), which emcc compiles without threads (SQLITE_THREADSAFE=0) into a static
#   library.
# - zlib (its sources compiled by emcc) and libzip (emcmake): the configuration tables ship as
#   the same deflated zip bundle the desktop reads, so the engine's bundle reader and its
#   contract (one archive, opened once) stay as they are in the browser; libzip is built
#   without bzip2, lzma, zstd and crypto, which that bundle never uses. Shipping the tables as
#   loose files would have saved the two libraries' small share of the wasm, but needed a
#   second reader in the engine and a second way to ship them.
# - Header-only libraries (glm, nlohmann-json, CLI11, stb) are the Debian packages' headers,
#   linked into the prefix's include folder; the stb image reader and writer bodies are
#   compiled by the game's build (cmake/web_stb.c).
# Left out: epoxy (WebGL 2 functions come from emscripten's GLES3 headers), cairo and
# fontconfig (only the art baker draws, and it runs natively at build time).
#
# The art baker and the bundle packer run natively, built in build/web-host; their output is
# what the page preloads (its PNGs deflated again at zlib's highest level, a fifth smaller).
# emscripten's C++ library lacks a few C++20 parts the code uses: cmake/web_compat stands in.
#
# Usage: scripts/web.sh [--clean-deps]   (JOBS=N sets the parallel jobs, default 4)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web="$root/build/web"
site="$web/site"
host="$root/build/web-host"
deps="$web/deps"
prefix="$deps/prefix"
jobs="${JOBS:-4}"
# emscripten's tools run node scripts that need Debian's node-acorn.
export NODE_PATH=/usr/share/nodejs
# CMake's test programs run under node. emcmake's default switch is one this node no longer
# knows, and this node's own fetch cannot load a .wasm file by path: either way every run
# "returns" an error code, which libzip would take for the size of off_t.
emulator="-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"

step() { echo "web: $*"; }

if [ "${1:-}" = "--clean-deps" ]; then
  step "removing the cached libraries in ${deps#"$root"/}"
  rm -rf "$deps"
fi

step "checking the Debian packages (scripts/deps.sh --web)"
"$root/scripts/deps.sh" --web

# apt-get source needs a deb-src line for the running suite; a fresh machine has none.
add_source_lines() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local suite
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  if [ -z "$suite" ]; then
    echo "web: cannot tell the Debian suite from /etc/os-release; add a deb-src line" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "web: no deb-src line for '$suite'; as root, run:"
    echo "  printf 'Types: deb-src\\nURIs: http://deb.debian.org/debian\\nSuites: $suite $suite-updates\\nComponents: main\\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\\n' > /etc/apt/sources.list.d/dartdojo-src.sources && apt-get update"
    exit 1
  fi
  step "adding the deb-src lines for $suite (/etc/apt/sources.list.d/dartdojo-src.sources)"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" "$suite" >/etc/apt/sources.list.d/dartdojo-src.sources
  apt-get update -qq
}

# The unpacked tree of a source package, fetched once.
source_tree() {
  local package="$1"
  local tree
  tree="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit)"
  if [ -z "$tree" ]; then
    # What is said here goes to stderr: stdout is the tree's path.
    {
      add_source_lines
      step "fetching the Debian source of $package (apt-get source)"
      # _apt drops its rights to download; it must be able to write the folder.
      chmod 0777 "$deps/src" 2>/dev/null || true
      (cd "$deps/src" && apt-get source -qq "$package" >/dev/null)
    } >&2
    tree="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit)"
  fi
  [ -n "$tree" ] || { echo "web: apt-get source $package left no source tree in $deps/src" >&2; exit 1; }
  echo "$tree"
}

# A library is built once: its stamp in the prefix says it is there.
built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

emcmake_library() {
  local name="$1" tree="$2"
  shift 2
  local build="$deps/build/$name"
  rm -rf "$build"
  emcmake cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Release "$emulator" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { echo "web: configuring $name failed; see ${build#"$root"/}.log" >&2; exit 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 &&
    cmake --install "$build" >>"$build.log" 2>&1 ||
    { echo "web: building $name failed; see ${build#"$root"/}.log" >&2; exit 1; }
}

build_sdl2() {
  built sdl2 && { step "SDL2: cached"; return; }
  local tree
  tree="$(source_tree libsdl2)"
  step "building SDL2 from $(basename "$tree") with emcmake"
  emcmake_library sdl2 "$tree" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  mark_built sdl2
}

# zlib's CMake file wants the Windows resources Debian's tree leaves out, and its configure
# script builds in its own tree: its few sources are compiled directly instead.
build_zlib() {
  built zlib && { step "zlib: cached"; return; }
  local tree build name
  tree="$(source_tree zlib)"
  build="$deps/build/zlib"
  step "building zlib from $(basename "$tree") with emcc"
  rm -rf "$build" && mkdir -p "$build" "$prefix/lib" "$prefix/include"
  # As zlib's configure makes it, without the options it would add for shared builds.
  cp "$tree/zconf.h.in" "$build/zconf.h"
  for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$tree/$name.c" -o "$build/$name.o" -I"$build" -I"$tree" -DHAVE_UNISTD_H >>"$build.log" 2>&1 ||
      { echo "web: compiling zlib's $name.c failed; see ${build#"$root"/}.log" >&2; exit 1; }
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$build"/*.o
  cp "$tree/zlib.h" "$build/zconf.h" "$prefix/include/"
  mark_built zlib
}

build_libzip() {
  built libzip && { step "libzip: cached"; return; }
  local tree
  tree="$(source_tree libzip)"
  step "building libzip from $(basename "$tree") with emcmake (deflate only)"
  emcmake_library libzip "$tree" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOC=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  mark_built libzip
}

build_sqlite() {
  built sqlite3 && { step "SQLite: cached"; return; }
  local tree build
  tree="$(source_tree sqlite3)"
  build="$deps/build/sqlite3"
  step "making SQLite's amalgamation from $(basename "$tree") (native tclsh)"
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "$tree/configure" --disable-tcl >"$build.log" 2>&1 &&
    make -j "$jobs" sqlite3.c sqlite3.h >>"$build.log" 2>&1) ||
    { echo "web: making sqlite3.c failed; see ${build#"$root"/}.log" >&2; exit 1; }
  step "compiling SQLite with emcc (no threads, no extension loading)"
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 \
    >>"$build.log" 2>&1 || { echo "web: compiling sqlite3.c failed; see ${build#"$root"/}.log" >&2; exit 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$prefix/include/"
  mark_built sqlite3
}

# The header-only libraries, as Debian installs them, without the rest of /usr/include (whose
# C library headers are the host's, not emscripten's).
link_headers() {
  step "linking the header-only libraries (glm, nlohmann-json, CLI11, stb) into the prefix"
  mkdir -p "$prefix/include"
  local folder
  for folder in glm nlohmann CLI stb; do
    [ -d "/usr/include/$folder" ] || { echo "web: /usr/include/$folder is missing" >&2; exit 1; }
    ln -sfn "/usr/include/$folder" "$prefix/include/$folder"
  done
}

build_host_tools() {
  step "building the art baker and the bundle packer natively (${host#"$root"/})"
  cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DDARTDOJO_BENCH=OFF \
    -DDARTDOJO_TESTS=OFF >"$host.log" 2>&1 ||
    { echo "web: configuring the host tools failed; see ${host#"$root"/}.log" >&2; exit 1; }
  step "baking the art and packing the tables"
  cmake --build "$host" -j "$jobs" --target baked_art jsonconfig_bundle game_icons >>"$host.log" 2>&1 ||
    { echo "web: the host tools failed; see ${host#"$root"/}.log" >&2; exit 1; }
}

build_game() {
  # Earlier builds put the page in build/web/ itself, among the build's files.
  rm -f "$web"/index.html "$web"/page.css "$web"/page.js "$web"/dartdojo.js "$web"/dartdojo.wasm \
    "$web"/dartdojo.data
  step "configuring the game with emcmake (${web#"$root"/})"
  emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release "$emulator" \
    -DDARTDOJO_WEB_PREFIX="$prefix" -DDARTDOJO_HOST_DIR="$host" >"$web/configure.log" 2>&1 ||
    { echo "web: configuring the game failed; see ${web#"$root"/}/configure.log" >&2; exit 1; }
  step "building the game (dartdojo.js, dartdojo.wasm, dartdojo.data, the service worker)"
  cmake --build "$web" -j "$jobs" --target dartdojo web_offline >"$web/build.log" 2>&1 || {
    grep -E "error|Error" "$web/build.log" | head -20 >&2
    echo "web: building the game failed; see ${web#"$root"/}/build.log" >&2
    exit 1
  }
}

# What a first visit downloads, file by file: raw, gzip -9 and the brotli copy (or the file
# itself where there is none, as for the icons).
report_sizes() {
  local files=() file raw=0 packed=0 br=0 size gz brs
  for file in "$site"/*; do
    [ -f "$file" ] && [ "${file%.br}" = "$file" ] && files+=("$file")
  done
  printf 'web: %-24s %10s %10s %10s\n' file raw gzip brotli
  for file in "${files[@]}"; do
    size=$(stat -c %s "$file")
    gz=$(gzip -9 -c "$file" | wc -c)
    brs=$size
    [ -f "$file.br" ] && brs=$(stat -c %s "$file.br")
    printf 'web: %-24s %10d %10d %10d\n' "$(basename "$file")" "$size" "$gz" "$brs"
    raw=$((raw + size))
    packed=$((packed + gz))
    br=$((br + brs))
  done
  step "the page downloads $((raw / 1024)) KiB, $((packed / 1024)) KiB gzip-compressed ($packed bytes), $((br / 1024)) KiB with brotli ($br bytes), ${#files[@]} files"
}

mkdir -p "$deps/src" "$deps/build" "$prefix"
build_sdl2
build_zlib
build_libzip
build_sqlite
link_headers
build_host_tools
build_game
report_sizes
# The page alone, to every address of this machine, so that a phone on the same network reaches it.
step "done: serve it, in the game's folder, with: python3 -m http.server --bind 0.0.0.0 --directory ${site#"$root"/} 8000"
