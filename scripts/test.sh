#!/usr/bin/env bash
# The whole test suite: installs what is needed, builds, starts the real components
# the tests use (virtual display, Firebird, print server, ...), runs every test and
# the fuzzers, and stops the components again. Run as root on Debian 12.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
# House rules first: includes point down the layer order, the code is formatted.
scripts/check-layers.sh
scripts/check-format.sh
scripts/build.sh

# Real components: every scripts/services/<name>.sh takes start|stop and writes
# the environment the tests need into $KIOSK_SERVICES_ENV.
export KIOSK_SERVICES_DIR=${KIOSK_SERVICES_DIR:-/tmp/kiosk-services}
export KIOSK_SERVICES_ENV=$KIOSK_SERVICES_DIR/env.sh
rm -rf "$KIOSK_SERVICES_DIR"
mkdir -p "$KIOSK_SERVICES_DIR"
: >"$KIOSK_SERVICES_ENV"
services=(scripts/services/*.sh)
stop_services() {
    for s in "${services[@]}"; do [ -f "$s" ] && bash "$s" stop || true; done
}
trap stop_services EXIT
for s in "${services[@]}"; do
    [ -f "$s" ] || continue
    echo "== starting $(basename "$s" .sh)"
    bash "$s" start
done
set -a
# shellcheck disable=SC1090
source "$KIOSK_SERVICES_ENV"
set +a

echo "== unit, widget and integration tests"
ctest --test-dir build --output-on-failure -j2 --timeout 600

echo "== fuzzers"
scripts/fuzz.sh

echo "All tests passed."
