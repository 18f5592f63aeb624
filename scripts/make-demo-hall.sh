#!/usr/bin/env bash
# Makes a demo data folder for the kiosk: preview clips made with videotestsrc,
# demo games (a native program under a game's name, or a shell script), Igri.v17,
# fon.jpg, new.png, hit.png.
# Usage: scripts/make-demo-hall.sh FOLDER [BUILD_DIR]   (BUILD_DIR defaults to build)
set -euo pipefail
folder=${1:?usage: make-demo-hall.sh FOLDER [BUILD_DIR]}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$root/build}
ninja -C "$build" make_demo_catalogue demogame >/dev/null
mkdir -p "$folder/video" "$folder/games"

# clip NAME PATTERN WIDTH HEIGHT SECONDS: AVI (MPEG-4 part 2) or MP4 (H.264) by extension
clip() {
    local name=$1 pattern=$2 w=$3 h=$4 s=$5 fps=25 enc mux
    case "$name" in
    *.mp4) enc="x264enc speed-preset=ultrafast ! video/x-h264,profile=main"; mux=mp4mux ;;
    *) enc="avenc_mpeg4 bitrate=1500000"; mux=avimux ;;
    esac
    [ -s "$folder/video/$name" ] && return 0
    # shellcheck disable=SC2086
    gst-launch-1.0 -q videotestsrc pattern="$pattern" num-buffers=$((s * fps)) \
        ! video/x-raw,width="$w",height="$h",framerate=$fps/1 ! videoconvert ! $enc ! $mux \
        ! filesink location="$folder/video/$name"
}
clip star_racer.avi ball 640 480 4
clip ball_mania.mp4 smpte 1280 720 3
clip snow_storm.avi snow 480 640 3
clip color_bars.mp4 bar 800 600 4
clip tall_tower.avi pinwheel 360 640 3
clip circle_zone.mp4 circular 640 360 5
clip checker_run.avi checkers-8 720 576 3
clip night_drive.mp4 spokes 1024 768 4

# Native games: the demo program under each game's name.
for game in star_racer snow_storm color_bars circle_zone night_drive; do
    cp "$build/tools/demogame" "$folder/games/$game"
done
# Script games: a shell script that runs the demo program; tall_tower's launcher starts
# the game and exits at once, as many game launchers do.
cp "$build/tools/demogame" "$folder/games/demogame"
script() {
    printf '#!/bin/sh\n%s\n' "$2" >"$folder/games/$1.sh"
    chmod +x "$folder/games/$1.sh"
}
script ball_mania 'exec "$(dirname "$0")/demogame" 30 "Ball Mania"'
script tall_tower '"$(dirname "$0")/demogame" 30 "Tall Tower" &'
script checker_run 'cd "$(dirname "$0")" && exec ./demogame 20 "Checker Run"'
"$build/tools/make_demo_catalogue" "$folder"
