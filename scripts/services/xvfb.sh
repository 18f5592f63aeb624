#!/usr/bin/env bash
# Virtual display for the tests that need X11 (key grabs, video windows, screenshots).
set -euo pipefail
dir=${KIOSK_SERVICES_DIR:?}
display=:94
case "${1:-}" in
start)
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 50); do
        DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    DISPLAY=$display xdpyinfo >/dev/null
    echo "KIOSK_TEST_DISPLAY=$display" >>"${KIOSK_SERVICES_ENV:?}"
    ;;
stop)
    [ -f "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
    ;;
esac
