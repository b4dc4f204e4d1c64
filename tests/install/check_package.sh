#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it: installed under /usr, the same files as an
# install, and the shared libraries and the font named as dependencies.
set -euo pipefail
build="$1" out="$2" app_id="$3"
fail() { echo "package check: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null) || fail "cpack failed"
deb=$(ls "$out"/brickfort_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || fail "no brickfort_*.deb made"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/brickfort ./usr/share/brickfort/assets/atlas/atlas.png \
  ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
  ./usr/share/man/man6/brickfort.6 ./usr/share/icons/hicolor/256x256/apps/$app_id.png; do
  grep -qxF "$want" <<<"$contents" || fail "the package lacks $want"
done
! grep -qE 'CMakeFiles|Makefile|cmake_install|\.spr$' <<<"$contents" || fail "the package carries build leftovers"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libsqlite3-0 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends does not name $lib: $depends"
done
echo "package check: $(basename "$deb"), $(wc -l <<<"$contents") entries"
