# Helpers for the uninstaller tests (sourced): answering the confirmation box on the
# virtual display the test command starts (KIOSK_TEST_DISPLAY), and checks.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

use_test_display() {
    [ -n "${KIOSK_TEST_DISPLAY:-}" ] || fail "KIOSK_TEST_DISPLAY is not set (the test command starts Xvfb)"
    export DISPLAY=$KIOSK_TEST_DISPLAY
    xdpyinfo >/dev/null 2>&1 || fail "no X server on $DISPLAY"
}

# The id of a visible window whose name is exactly $1 (xdotool's own search cannot
# match the box's Cyrillic caption reliably).
window_named() {
    local w
    for w in $(LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '' 2>/dev/null); do
        if [ "$(LC_ALL=C.UTF-8 xdotool getwindowname "$w" 2>/dev/null)" = "$1" ]; then
            echo "$w"
            return
        fi
    done
}

# answer_box CAPTION SECONDS KEY...: waits for the box, clicks into it (without a window
# manager a click gives it the keyboard), then presses the keys; tries again while the
# box stays open (a click right after the box appears may come too early).
answer_box() {
    local caption=$1 seconds=$2 w= i attempt geometry
    shift 2
    for ((i = 0; i < seconds * 4; i++)); do
        w=$(window_named "$caption")
        [ -n "$w" ] && break
        sleep 0.25
    done
    [ -n "$w" ] || fail "no window captioned '$caption' within $seconds s"
    for attempt in 1 2 3 4 5; do
        sleep 0.3
        geometry=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || return 0 # already gone
        eval "$geometry"
        xdotool mousemove $((X + 8)) $((Y + 8)) click 1
        sleep 0.2
        xdotool key "$@"
        for ((i = 0; i < 12; i++)); do
            [ -n "$(window_named "$caption")" ] || return 0
            sleep 0.25
        done
        echo "the box is still open after attempt $attempt" >&2
    done
    fail "the box captioned '$caption' did not take the answer"
}

# run_answered SECONDS PROGRAM_AND_ARGS... with ANSWER_KEYS set: starts the program, answers
# its box with ANSWER_KEYS and checks that it ends with exit code 0.
run_answered() {
    local seconds=$1 pid rc
    shift
    timeout "$seconds" "$@" &
    pid=$!
    answer_box "$BOX_CAPTION" "$seconds" $ANSWER_KEYS
    rc=0
    wait "$pid" || rc=$?
    [ "$rc" = 0 ] || fail "$* ended with exit code $rc"
}

expect_exists() { [ -e "$1" ] || fail "missing: $1"; }
expect_gone() { [ ! -e "$1" ] || fail "still there: $1"; }
