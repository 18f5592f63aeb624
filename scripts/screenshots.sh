#!/usr/bin/env bash
# Screenshots of the real window in each mode, made under Xvfb, into docs/screenshots/.
# Needs a build (scripts/build.sh) and, for the game window, a demo hall.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BUILD_DIR:-$root/build}
out=$root/docs/screenshots
mkdir -p "$out"
hall=$(mktemp -d)
scripts/make-demo-hall.sh "$hall" "$build" >/dev/null
cp "$build/app/ui/kiosk" "$hall/"

export DISPLAY=:93
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $kiosk $xvfb 2>/dev/null || true; rm -rf "$hall"' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

cd "$hall"
export XDG_RUNTIME_DIR=$hall/run   # its own instance lock, beside any running kiosk
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
KIOSK_NO_START_NOTICE=1 ./kiosk >/dev/null 2>&1 &
kiosk=$!
sleep 4
win=$(xdotool search --sync --pid $kiosk --onlyvisible --class kiosk | head -n 1)
xdotool windowsize "$win" 1280 1000 windowmove "$win" 0 0
sleep 1
shot() { import -window root -crop 1280x1000+0+0 "$out/$1.png"; }
shot welcome
# The control panel's mode buttons: game window, cash desk, settings.
click_item() { xdotool mousemove --sync "$1" "$2" click 1; sleep 2; }
click_item 60 60; shot gamewindow
# A click on the first tile opens its enlarged video (it plays once: shot at once).
xdotool mousemove --sync 300 330 click 1; sleep 1.2; shot enlargedvideo
xdotool key Escape; sleep 1
click_item 140 60; shot cash
click_item 220 60; shot settings
# The staff-access dialogs, drawn by the program itself.
QT_QPA_PLATFORM=offscreen "$build/tools/access_pictures" "$out" >/dev/null
# The on-screen keyboard and the pop-up notice, drawn by themselves.
QT_QPA_PLATFORM=offscreen "$build/tools/keyboard_pictures" "$out" >/dev/null
echo "Screenshots written to $out"
