#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format makes of it.
# scripts/check-format.sh --fix rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v -E '^(build|hall)/')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/kiosk-format.log; then
    grep -E '^[^ ].*: (error|warning):' /tmp/kiosk-format.log | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    echo "Run scripts/check-format.sh --fix"
    exit 1
fi
echo "Every C++ file is formatted."
