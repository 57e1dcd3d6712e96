#!/usr/bin/env bash
# Checks the Debian packages the build needs; installs the missing ones when run as root.
# Options (any number of them):
# --fuzz also checks clang and its libFuzzer runtime, which only scripts/fuzz.sh needs.
# --web also checks what scripts/web.sh needs: emscripten, dpkg-dev (apt-get source) and tcl
# (SQLite makes its one-file source with tclsh).
# --package also checks what scripts/package.sh needs: dpkg-dev (dpkg-shlibdeps) and file
# (with which CPack finds the binaries to ask about).
# --web-test also checks what ./test-web.sh needs beyond that: chromium, and npm unless an npm
# is already on the PATH (this machine's node may not be Debian's).
# --lab also checks GNU parallel, which spreads the balance lab's batches over several machines.
set -euo pipefail

packages=(
  cmake g++ pkg-config make
  libsdl2-dev libepoxy-dev libfontconfig-dev fonts-wqy-microhei libcairo2-dev
  libstb-dev libglm-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  xvfb xauth libgl1-mesa-dri
  help2man desktop-file-utils appstream pngquant
  python3 python3-matplotlib
)
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    --package) packages+=(dpkg-dev file) ;;
    --web) packages+=(emscripten node-acorn python3 dpkg-dev tcl xz-utils bzip2 gzip brotli) ;;
    --lab) packages+=(parallel) ;;
    --web-test)
      packages+=(chromium)
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      ;;
    *)
      echo "deps: unknown option '$option' (known: --fuzz, --package, --web, --web-test, --lab)" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "deps: missing packages; run:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
