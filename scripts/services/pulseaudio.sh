#!/usr/bin/env bash
# Sound server for the screen-recording tests: PulseAudio with a null sink, whose
# monitor is the default capture source (what is played to it can be recorded), and two
# more whose monitors the tests of input levels change, each its own, apart from the
# recordings (tests run side by side).
set -euo pipefail
dir=${KIOSK_SERVICES_DIR:?}
runtime=$dir/pulse-runtime
case "${1:-}" in
start)
    mkdir -p "$runtime"
    chmod 700 "$runtime"
    socket=$runtime/native
    XDG_RUNTIME_DIR=$runtime HOME=$runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --disallow-exit --use-pid-file=no --log-target=file:"$dir/pulseaudio.log" \
        --load="module-null-sink sink_name=nullsink" \
        --load="module-null-sink sink_name=levelsink1" \
        --load="module-null-sink sink_name=levelsink2" \
        --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
        --load="module-always-sink" >/dev/null 2>&1 &
    echo $! >"$dir/pulseaudio.pid"
    for _ in $(seq 50); do
        PULSE_SERVER=unix:$socket pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    PULSE_SERVER=unix:$socket pactl set-default-sink nullsink
    PULSE_SERVER=unix:$socket pactl set-default-source nullsink.monitor
    echo "PULSE_SERVER=unix:$socket" >>"${KIOSK_SERVICES_ENV:?}"
    ;;
stop)
    [ -f "$dir/pulseaudio.pid" ] && kill "$(cat "$dir/pulseaudio.pid")" 2>/dev/null || true
    ;;
esac
