#!/usr/bin/env bash
# Installs what is needed, builds, prepares a demo hall in ./hall (its own data
# folder: the program keeps every file beside its executable) and starts the kiosk
# in local mode. Without a display it starts a virtual one and says how to see it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
scripts/build.sh

hall=$root/hall
mkdir -p "$hall"
if [ ! -f "$hall/Igri.v17" ]; then
    echo "Making the demo hall (preview clips, demo games) in $hall ..."
    scripts/make-demo-hall.sh "$hall" "$root/build"
fi
cp -f build/app/ui/kiosk "$hall/kiosk"
# The fiscal-registrar and card-terminal emulators the program loads from its folder.
mkdir -p "$hall/drivers"
cp -f build/app/ui/drivers/*.so "$hall/drivers/"

if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:90
    if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
        Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/tmp/kiosk-xvfb.log 2>&1 &
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    fi
    echo "No display was set: the kiosk runs on the virtual display $DISPLAY."
    echo "See it with:  DISPLAY=$DISPLAY import -window root kiosk.png"
fi
echo "Data folder: $hall"
cd "$hall"
exec ./kiosk
