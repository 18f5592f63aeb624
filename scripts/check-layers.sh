#!/usr/bin/env bash
# Fails when an #include points up the layer order: a folder may include only itself
# and the folders before it in the list below, and a folder's logic never includes
# widgets (a ui/ folder). Tests, benchmarks, fuzzers and tools may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(core platform storage media db cards cashdesk games reports access mail app uninstaller)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

status=0
while IFS= read -r file; do
    own=${file%%/*}
    own_rank=$(rank "$own")
    [ "$own_rank" -ge 0 ] || continue
    while IFS=: read -r line target; do
        folder=${target%%/*}
        target_rank=$(rank "$folder")
        if [ "$target_rank" -lt 0 ]; then
            continue
        fi
        if [ "$target_rank" -gt "$own_rank" ]; then
            echo "$file:$line: includes $target, a layer above $own/"
            status=1
        elif [[ $file != */ui/* && $target == */ui/* ]]; then
            echo "$file:$line: logic includes the widgets of $target"
            status=1
        fi
    done < <(grep -n -o -E '^#include "[a-z]+/[^"]+"' "$file" | sed -E 's/^([0-9]+):#include "(.*)"/\1:\2/')
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -v -E '^(tests|bench|fuzz|tools)/')

if [ "$status" -eq 0 ]; then
    echo "Layer order kept: ${layers[*]}"
fi
exit "$status"
