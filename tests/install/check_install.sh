#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a user gets: exactly the game's files in the usual
# places, an installed binary that starts on its own assets, valid desktop files, and a manual page that
# names every command-line option.
set -euo pipefail
build="$1" prefix="$2" app_id="$3" version="$4"
fail() { echo "install check: $*" >&2; exit 1; }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# Every installed file must be one the game or the desktop uses.
allowed="^(bin/brickfort\
|share/brickfort/assets/atlas/atlas\.(png|json)\
|share/brickfort/assets/(sfx|music)/[a-z0-9_]+\.wav\
|share/brickfort/assets/maps/[a-z0-9_]+\.tmj\
|share/brickfort/assets/Level/lv1_[0-9]+\.json\
|share/brickfort/assets/config/[a-z0-9_]+\.json\
|share/applications/${app_id//./\\.}\.desktop\
|share/metainfo/${app_id//./\\.}\.metainfo\.xml\
|share/icons/hicolor/[0-9]+x[0-9]+/apps/${app_id//./\\.}\.png\
|share/man/man6/brickfort\.6)$"
files=$(cd "$prefix" && find . -type f -o -type l | sed 's#^\./##' | sort)
stray=$(grep -Ev "$allowed" <<<"$files" || true)
[[ -z "$stray" ]] || fail "files that do not belong in an install:"$'\n'"$stray"
empty=$(cd "$prefix" && find . -type d -empty | sed 's#^\./##')
[[ -z "$empty" ]] || fail "empty folders installed:"$'\n'"$empty"
for want in bin/brickfort share/brickfort/assets/atlas/atlas.png share/brickfort/assets/atlas/atlas.json \
  share/brickfort/assets/maps/map_1.tmj share/brickfort/assets/maps/map_95.tmj \
  share/brickfort/assets/Level/lv1_1.json share/brickfort/assets/Level/lv1_95.json \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/man/man6/brickfort.6; do
  [[ -f "$prefix/$want" ]] || fail "missing $want"
done
grep -q '^share/brickfort/assets/sfx/.*\.wav$' <<<"$files" || fail "no sound clips installed"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [[ -f "$icon" ]] || fail "missing the ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$dims" == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $dims"
done

# The installed binary finds its own assets: no variable, no flag, started from elsewhere.
game="$prefix/bin/brickfort"
[[ "$("$game" --version)" == "brickfort $version" ]] || fail "--version says \"$("$game" --version)\""
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
(cd / && env -u BRICKFORT_ASSETS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" --headless --frames 30 --data-dir "$data" --screenshot "$data/shot.png") ||
  fail "the installed game did not run"
[[ -s "$data/shot.png" ]] || fail "the installed game drew no picture"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >&2; fail "metainfo is not valid"; }

# The manual page and --help name the same options.
from_help=$("$game" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
from_man=$(grep -oE -- '\\-\\-[a-z][a-z\\-]*' "$prefix/share/man/man6/brickfort.6" | sed 's/\\//g' | sort -u)
[[ "$from_help" == "$from_man" ]] ||
  fail "manual page and --help differ:"$'\n'"$(diff <(echo "$from_help") <(echo "$from_man") || true)"
echo "install check: $(wc -l <<<"$files") files, all in place"
