#!/usr/bin/env bash
# Builds and runs the whole suite, then the suite again under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset dev -DDARTDOJO_BENCH=OFF
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
