#!/bin/sh
# The autopilot's speed against real time: plays a world (or the whole game) headless from a fresh
# data directory RUNS times and prints each run's figure and the median. The timed part is what
# the autopilot times itself: from the end of start-up to its last frame (world loads included).
#   bench/autopilot-speed.sh [OBBY] [WORLD|all] [RUNS] [CPU]
# e.g. bench/autopilot-speed.sh ./build-release/obby 1 7 2   (world 1, 7 runs, pinned to CPU 2)
set -eu
obby=${1:-./build-release/obby}
world=${2:-1}
runs=${3:-5}
cpu=${4:-}
pin=""
[ -n "$cpu" ] && pin="taskset -c $cpu"
worldArg="--world $world"
[ "$world" = all ] && worldArg=""
figures=""
i=0
while [ "$i" -lt "$runs" ]; do
  dir=$(mktemp -d)
  # "autopilot: every stage finished after F frames (P s of play) in W s wall, C s CPU: Nx real time"
  line=$($pin "$obby" --headless --autopilot $worldArg --data-dir "$dir" 2>/dev/null | tail -n 1)
  rm -rf "$dir"
  case "$line" in
    *"every stage finished"*) ;;
    *) echo "run $((i + 1)) failed: $line" >&2; exit 1 ;;
  esac
  echo "$line"
  figures="$figures $(echo "$line" | sed -n 's/.*(\([0-9.]*\) s of play) in \([0-9.]*\) s wall.*/\1 \2/p')"
  i=$((i + 1))
done
echo "$figures" | tr ' ' '\n' | awk 'NF' | paste - - | sort -k2 -n | awk '
  { play[NR] = $1; wall[NR] = $2 }
  END {
    m = int((NR + 1) / 2)
    printf "median of %d runs: %.1f s of play in %.3f s wall: %.0fx real time (best %.3f s: %.0fx)\n",
           NR, play[m], wall[m], play[m] / wall[m], wall[1], play[1] / wall[1]
  }'
