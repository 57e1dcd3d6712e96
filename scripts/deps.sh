#!/usr/bin/env bash
# Checks the Debian packages the build needs; installs the missing ones when run as root.
# --fuzz also checks clang and its libFuzzer runtime, which only scripts/fuzz.sh needs.
set -euo pipefail

packages=(
  cmake g++ pkg-config make
  libsdl2-dev libepoxy-dev libfontconfig-dev fonts-wqy-microhei libcairo2-dev
  libstb-dev libglm-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  xvfb xauth libgl1-mesa-dri
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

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
