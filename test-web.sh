#!/usr/bin/env bash
# Builds the browser version and plays it in headless chromium at a phone's size: the title,
# a battle by touch, a reload that keeps the progress, the automatic player ending in the same
# state as the native game, and what a player sees when storage, tabs, URLs or downloads fail. Apart from ./test.sh because it needs emscripten, Debian's
# sources and a browser, which a desktop build does not.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh --web --web-test
# Its last line is the serve command, which the test compares with the README's.
mkdir -p build
./scripts/web.sh | tee build/web-sh.log
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target dartdojo
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
node tests/web/browser_test.mjs build/web/site build/release/dartdojo build/web-sh.log
