#!/usr/bin/env bash
# Builds and runs every benchmark (bench_* programs). Each prints its headline
# figures as "name: value unit" lines. Run after scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
for exe in build/bench/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    echo "== $(basename "$exe")"
    "$exe" "$@"
done
