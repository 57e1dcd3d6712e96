#!/usr/bin/env bash
# Builds the release game and runs it with the given options (no options: the window).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target dartdojo >&2
exec build/release/dartdojo "$@"
