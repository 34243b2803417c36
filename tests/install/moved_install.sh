#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix, and plays a scenario with the moved
# binary: it finds its assets in the moved prefix; the launcher and the icons are where a desktop looks
# for them; GOLDENHOUR_ASSETS overrides where the assets are.
#
#     tests/install/moved_install.sh BUILD_DIR SCENARIO
set -euo pipefail
build=$1
scenario=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/goldenhour-install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
prefix=$tmp/moved
share=$prefix/share

[ -x "$prefix/bin/goldenhour" ] || fail "no binary in bin/"
[ -f "$share/goldenhour/assets/levels/levels.json" ] || fail "no assets in share/goldenhour/assets/"
[ ! -e "$share/goldenhour/assets/promo" ] || fail "the sample promotion folder was installed"
[ -f "$share/applications/goldenhour.desktop" ] || fail "no launcher in share/applications/"
[ -f "$share/icons/hicolor/256x256/apps/goldenhour.png" ] || fail "no icon in the hicolor theme"
[ -f "$share/icons/hicolor/scalable/apps/goldenhour.svg" ] || fail "no scalable icon in the hicolor theme"
desktop-file-validate "$share/applications/goldenhour.desktop" || fail "the launcher does not validate"
grep -qx "Exec=goldenhour" "$share/applications/goldenhour.desktop" || fail "the launcher does not start the game"
grep -qx "Icon=goldenhour" "$share/applications/goldenhour.desktop" || fail "the launcher has not the icon"

play() {
  (cd "$tmp" && "$prefix/bin/goldenhour" --headless --script "$scenario" --data-dir "$tmp/data" \
    >"$tmp/out.txt" 2>"$tmp/log.txt")
}

# From the moved prefix, with nothing pointing elsewhere.
unset GOLDENHOUR_ASSETS
play || { cat "$tmp/out.txt" "$tmp/log.txt" >&2; fail "the scenario failed from the moved prefix"; }
grep -qF "Assets from $share/goldenhour/assets" "$tmp/log.txt" || fail "the assets were not the moved prefix's"

# GOLDENHOUR_ASSETS goes first: a copy elsewhere is played with, and a folder without assets fails.
cp -r "$share/goldenhour/assets" "$tmp/copy"
GOLDENHOUR_ASSETS=$tmp/copy play || { cat "$tmp/out.txt" >&2; fail "the scenario failed with GOLDENHOUR_ASSETS"; }
grep -qF "Assets from $tmp/copy" "$tmp/log.txt" || fail "GOLDENHOUR_ASSETS was not followed"
mkdir "$tmp/empty"
if GOLDENHOUR_ASSETS=$tmp/empty play; then fail "a folder without assets played as if it had them"; fi

# A build that opens the folder server on first use installs it beside the game, and the moved game
# opens that one, not the build folder's.
if [ -e "$build/libgh_file_server.so" ]; then
  mkdir "$tmp/promo"
  LD_DEBUG=files "$prefix/bin/goldenhour" --headless --frames 1 --promo-folder "$tmp/promo" \
    --data-dir "$tmp/data" >"$tmp/out.txt" 2>"$tmp/log.txt" ||
    { cat "$tmp/log.txt" >&2; fail "the moved game serves no folder"; }
  grep -qF "calling init: $prefix/bin/../lib" "$tmp/log.txt" || fail "the folder server was not the moved prefix's"
  if grep -qF "calling init: $build/libgh_file_server.so" "$tmp/log.txt"; then
    fail "the build folder's folder server was opened"
  fi
fi
echo "install test: installed, moved and played from $prefix"
