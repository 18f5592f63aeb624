#!/usr/bin/env bash
# Runs the end-to-end checks on a private X display and session bus.
set -euo pipefail
kiosk=$1
here=$(cd "$(dirname "$0")" && pwd)
exec dbus-run-session -- bash -c '
    display=:97
    Xvfb $display -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 & x=$!
    export DISPLAY=$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & l=$!
    sleep 0.5
    export XDG_RUNTIME_DIR=$(mktemp -d)
    /usr/bin/python3 "$0" "$1"; rc=$?
    kill $l $x 2>/dev/null || true
    exit $rc' "$here/kiosk_e2e.py" "$kiosk"
