#!/bin/bash
# Instructions per frame of one bench_ui benchmark, the stable figure (wall times move with the
# machine's load): runs it under callgrind and divides the inclusive cost of the benchmark loop's
# calls to a function (the draw-list build unless named) by their number.
#   bench/ui/instructions-per-frame.sh BM_Screen300_WithListIdle
#   bench/ui/instructions-per-frame.sh BM_Screen300_WithListIdleFrame 'engine::FrameLoop::RunFrame(double)'
# BENCH (default build-release/bench/ui/bench_ui) and CPU (default 13) may be set.
set -euo pipefail
name=${1:?benchmark name}
callee=${2:-engine::ui::UiSystem::BuildDrawList()}
bench=${BENCH:-build-release/bench/ui/bench_ui}
out=$(mktemp /tmp/callgrind.XXXXXX)
trap 'rm -f "$out"' EXIT
taskset -c "${CPU:-13}" valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" \
    --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 >/dev/null 2>&1
# Callers of the function, each with its inclusive cost and call count: keep the benchmark's own
# (its loop; the screen's constructor builds once more before the loop and is left out).
callgrind_annotate --threshold=100 --tree=caller --inclusive=yes "$out" 2>/dev/null |
    awk -v callee="$callee" -v loop="$name" '
        /^ *$/ { n = 0; next }
        { lines[n++] = $0 }
        index($0, "* ") && index($0, callee) {
            for (i = 0; i < n; i++)
                if (index(lines[i], "< ") && (index(lines[i], loop "(") || index(lines[i], "IdleFrames("))) print lines[i]
        }' |
    sed -E 's/^ *([0-9,]+) .*\(([0-9]+)x\).*/\1 \2/' | tr -d , |
    awk -v name="$name" -v callee="$callee" '
        { cost += $1; calls += $2 }
        END {
            if (calls == 0) { print name ": no calls to " callee " from its loop" > "/dev/stderr"; exit 1 }
            printf "%s %s: %d instructions per call (%d calls)\n", name, callee, cost / calls, calls
        }'
