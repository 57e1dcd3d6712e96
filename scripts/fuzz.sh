#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it: scripts/fuzz.sh TARGET SECONDS [--pending]
#
# TARGET is one of: table bundle replay store options (fuzz/TARGET_fuzz.cpp); SECONDS 0 only
# builds it. The fuzzer runs for SECONDS on a working corpus in build/fuzz/corpus/TARGET, seeded
# from fuzz/corpus/TARGET and the kept cases. Every crash, leak, timeout or out-of-memory input
# it finds is copied into fuzz/regressions/TARGET (which the ordinary suite replays), or with
# --pending into fuzz/pending/TARGET (kept, not replayed, until the reader is fixed).
#
# Environment: FUZZ_JOBS (build jobs, default 4), FUZZ_WORKERS (fuzzing processes, default 1),
# FUZZ_ARGS (more libFuzzer flags).
set -euo pipefail

targets=(table bundle replay store options)
usage() {
  echo "usage: scripts/fuzz.sh TARGET SECONDS [--pending]   (TARGET: ${targets[*]})" >&2
  exit 2
}

[ $# -ge 2 ] || usage
target=$1
seconds=$2
keep=regressions
[ "${3:-}" = "--pending" ] && keep=pending
[[ " ${targets[*]} " == *" $target "* ]] || usage
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build/fuzz
jobs=${FUZZ_JOBS:-4}
workers=${FUZZ_WORKERS:-1}
mkdir -p "$build"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing; install the Debian package clang (scripts/deps.sh --fuzz)" >&2
  exit 1
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang cannot link libFuzzer; install the Debian package libclang-rt-dev" \
    "(scripts/deps.sh --fuzz)" >&2
  exit 1
fi

# Runs of several targets side by side share the build: one builds at a time.
exec 9>"$build/build.lock"
flock 9

# The engine and the game, instrumented for coverage and built with both sanitizers. Clang 14
# miscompiles coroutines under the function-type check with coverage on, so that one check is
# left out; the shim gives clang 14 the std::source_location the engine's checks use. The shim
# is C++, so the C compiler (CMake's own checks, the C sources) never gets it.
sanitizers="-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
sanitizers+=" -fno-omit-frame-pointer"
sanitizers_cxx="$sanitizers -include $root/fuzz/support/source_location.h"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDARTDOJO_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers_cxx" >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log" >&2
  exit 1
}
cmake --build "$build" -j "$jobs" --target dd_game >"$build/build.log" 2>&1 || {
  tail -40 "$build/build.log" >&2
  exit 1
}

# The target's entry, the targets' shared code and, for the command line, the app's parser.
sources=("fuzz/${target}_fuzz.cpp")
for file in fuzz/*.cpp; do
  [[ "$file" == *_fuzz.cpp ]] || sources+=("$file")
done
sources+=(app/options.cpp)
binary=$build/${target}_fuzz
libraries=$(pkg-config --libs sqlite3 libzip sdl2 epoxy)
# The parser prints the game's version (--version), which the build gives the game's code.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# Linked again only when the target's code or the libraries changed since.
changed=missing
[ -x "$binary" ] && changed=$(find fuzz app/options.* "$build"/libdd_*.a -newer "$binary" -print -quit)
if [ -n "$changed" ]; then
  # shellcheck disable=SC2086
  clang++ -std=c++20 -O1 -g -Wall -Wextra -I"$root" -DGLM_FORCE_XYZW_ONLY \
    -DGLM_ENABLE_EXPERIMENTAL -DDARTDOJO_VERSION="\"$version\"" -fsanitize=fuzzer $sanitizers_cxx "${sources[@]}" \
    "$build/libdd_game.a" "$build/libdd_sdk.a" "$build/libdd_engine.a" $libraries -pthread \
    -o "$binary"
fi

flock -u 9
if [ "$seconds" -eq 0 ]; then
  echo "fuzz: built $binary"
  exit 0
fi

# Repository cases are text; a .hex file holds the bytes of a binary one.
decode() {
  local from=$1 to=$2
  if [[ "$from" == *.hex ]]; then
    perl -0777 -ne 's/\s+//g; print pack("H*", $_)' "$from" >"$to"
  else
    cp "$from" "$to"
  fi
}
corpus=$build/corpus/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$artifacts"
for folder in corpus regressions pending; do
  for file in "fuzz/$folder/$target"/*; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    decode "$file" "$corpus/$folder-${name%.hex}"
  done
done

# The store writes and syncs a file per input: in memory that costs nothing.
memory=${TMPDIR:-/tmp}
[ -w /dev/shm ] && memory=/dev/shm
scratch=$(mktemp -d "$memory/fuzz-$target-XXXXXX")
trap 'rm -rf "$probe" "$scratch"' EXIT

# A target's dictionary, when it has one, feeds tokens to the byte mutations.
dictionary=()
[ -f "fuzz/dictionaries/$target.dict" ] && dictionary=(-dict="$root/fuzz/dictionaries/$target.dict")
log=$build/$target.log
echo "fuzz: $target for ${seconds}s; log in build/fuzz/$target.log"
# shellcheck disable=SC2086
TMPDIR=$scratch \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  "$binary" -max_total_time="$seconds" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 \
  -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "${dictionary[@]}" ${FUZZ_ARGS:-} "$corpus" 2>&1 | tee "$log" |
  grep -E '^#|^INFO: (exiting|fuzzed)|ERROR|SUMMARY' || true

# Text inputs are kept as they are, the others as hex, so nothing binary enters the repository.
kept=0
for file in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
  [ -f "$file" ] || continue
  mkdir -p "fuzz/$keep/$target"
  name=$(basename "$file")
  if LC_ALL=C grep -q "[^[:print:][:space:]]" "$file"; then
    od -An -v -tx1 "$file" | tr -d ' \n' | fold -w 64 >"fuzz/$keep/$target/$name.hex"
    echo >>"fuzz/$keep/$target/$name.hex"
  else
    cp "$file" "fuzz/$keep/$target/$name.txt"
  fi
  rm "$file"
  kept=$((kept + 1))
done
echo "fuzz: $target kept $kept new case(s) in fuzz/$keep/$target"
