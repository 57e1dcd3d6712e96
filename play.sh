#!/usr/bin/env bash
# Builds the release game and runs it with the given options (no options: the window), from
# the folder it was called in, so relative paths in the options mean what the caller meant.
#   JOBS=N          the build's parallel jobs (default: the number of processors)
#   DARTDOJO_BIN=F  run the already built binary F instead of building the release one
set -euo pipefail
checkout="$(cd "$(dirname "$0")" && pwd)"
binary="${DARTDOJO_BIN:-}"
if [ -z "$binary" ]; then
  jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "play.sh: JOBS=$jobs: expected a whole number of build jobs, 1 or more" >&2
    exit 2
  fi
  (
    cd "$checkout"
    ./scripts/deps.sh >&2
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target dartdojo >&2
  )
  binary="$checkout/build/release/dartdojo"
fi
exec "$binary" "$@"
