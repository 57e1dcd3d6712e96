#!/usr/bin/env bash
# Builds the Debian package of the desktop game into build/package/ (CPack's DEB generator, from
# the same rules as `cmake --install`), then checks it as an installation would meet it: its
# contents, its dependencies (computed by dpkg-shlibdeps from the binary) known to apt, and the
# game unpacked into a scratch root and played headless from another folder.
#
# With --clean-root (as root, needs debootstrap and the network to Debian's archive) it also
# installs the package with `apt-get install ./dartdojo_*.deb` into a clean Debian 12 made by
# debootstrap (kept in build/package/bookworm-root/ for later runs, each from a fresh copy) and
# plays it there headless.
#
# Usage: scripts/package.sh [--clean-root]   (JOBS=N sets the parallel jobs, default 4)
set -euo pipefail
clean_root=false
case "${1:-}" in
  --clean-root) clean_root=true ;;
  "") ;;
  *) echo "package: unknown option '$1' (known: --clean-root)" >&2; exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/package/build"
out="$root/build/package"
jobs="${JOBS:-4}"

step() { echo "package: $*"; }
fail() { echo "package: $*" >&2; exit 1; }

"$root/scripts/deps.sh" --package

step "building the release game without tests (${build#"$root"/})"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDARTDOJO_TESTS=OFF \
  -DDARTDOJO_BENCH=OFF >"$out/configure.log" 2>&1 ||
  fail "configuring failed; see ${out#"$root"/}/configure.log"
cmake --build "$build" -j "$jobs" >"$out/build.log" 2>&1 ||
  fail "building failed; see ${out#"$root"/}/build.log"

step "making the package (cpack -G DEB)"
rm -f "$out"/dartdojo_*.deb
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
  fail "cpack failed; see ${out#"$root"/}/cpack.log"
rm -rf "$out/_CPack_Packages"
deb="$(find "$out" -maxdepth 1 -name 'dartdojo_*.deb' -print -quit)"
[ -n "$deb" ] || fail "cpack left no dartdojo_*.deb in ${out#"$root"/}"

step "checking $(basename "$deb")"
contents="$(dpkg-deb --contents "$deb")"
for needed in ./usr/bin/dartdojo ./usr/share/dartdojo/assets/art/pictures.json \
  ./usr/share/dartdojo/assets/Android/jsonconfig.ab ./usr/share/dartdojo/settings.json \
  ./usr/share/applications/ ./usr/share/metainfo/ ./usr/share/icons/hicolor/256x256/apps/ \
  ./usr/share/man/man6/dartdojo.6.gz; do
  grep -qF " $needed" <<<"$contents" || fail "the package lacks $needed"
done
depends="$(dpkg-deb --field "$deb" Depends)"
[ -n "$depends" ] || fail "the package names no dependencies"
step "depends: $depends"
# Each dependency must be a package apt knows (the first of each choice).
unknown=()
for package in $(sed 's/([^)]*)//g; s/|[^,]*//g; s/,/ /g' <<<"$depends"); do
  apt-cache show "$package" >/dev/null 2>&1 || unknown+=("$package")
done
[ ${#unknown[@]} -eq 0 ] || fail "apt knows no package ${unknown[*]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
mkdir "$scratch/elsewhere"
step "playing the unpacked game headless from another folder"
report="$(cd "$scratch/elsewhere" && "$scratch/root/usr/bin/dartdojo" --headless --fresh --bot \
  --seed 1 --seconds 30 --report -)" || fail "the unpacked game failed to play"
grep -q '"state_hash"' <<<"$report" || fail "the unpacked game wrote no report"
[ "$("$scratch/root/usr/bin/dartdojo" --version)" = "dartdojo $(dpkg-deb --field "$deb" Version)" ] ||
  fail "--version does not give the package's version"
# A clean Debian 12 of its own, made once; each check installs into a copy of it, so the next
# one starts clean too.
install_in_clean_root() {
  local base="$out/bookworm-root" copy="$scratch/clean"
  [ "$(id -u)" -eq 0 ] || fail "--clean-root needs root (debootstrap and chroot)"
  if [ ! -f "$base/.made" ]; then
    command -v debootstrap >/dev/null || fail "--clean-root needs debootstrap (apt-get install debootstrap)"
    step "making a clean Debian 12 with debootstrap (once: ${base#"$root"/})"
    rm -rf "$base"
    debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$out/debootstrap.log" 2>&1 ||
      fail "debootstrap failed; see ${out#"$root"/}/debootstrap.log"
    touch "$base/.made"
  fi
  cp -a "$base" "$copy"
  cp /etc/resolv.conf "$copy/etc/resolv.conf"
  cp "$deb" "$copy/tmp/"
  step "apt-get install ./$(basename "$deb") in the clean Debian 12"
  chroot "$copy" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./tmp/$(basename "$deb")" \
    >"$out/clean-install.log" 2>&1 || fail "installing into the clean root failed; see ${out#"$root"/}/clean-install.log"
  step "playing it there, headless, from /tmp"
  chroot "$copy" sh -c 'cd /tmp && HOME=/tmp dartdojo --headless --bot --seed 1 --seconds 30 --report -' \
    >"$out/clean-run.log" 2>&1 || fail "the game installed in the clean root failed; see ${out#"$root"/}/clean-run.log"
  grep -q '"state_hash"' "$out/clean-run.log" || fail "the game in the clean root wrote no report"
  [ -f "$copy/tmp/.local/share/dartdojo/prefs.sqlite" ] || fail "the game in the clean root kept no progress"
}
if $clean_root; then install_in_clean_root; fi

step "done: $deb ($(du -k "$deb" | cut -f1) KiB); install it with: sudo apt-get install ./${deb#"$root"/}"
