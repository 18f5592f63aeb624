#!/usr/bin/env bash
# The order loop killed with SIGKILL 1,000 times (the test command runs 200): every
# acknowledged order must be in the history once and Istr.v17 must always read.
# usage: scripts/order-crash.sh [build folder] [kills]
set -euo pipefail
build="${1:-build}"
KIOSK_ORDER_CRASH_ROUNDS="${2:-1000}" "$build/tests/OrderCrashTest"
