#!/bin/sh
# Re-records the golden replays: one autopilot run per world (input, clock, seed and a state
# digest every 60 frames), written to tests/golden/world<W>.replay. Run it after a deliberate
# change to the game, from the source tree, with obby built in build/:
#   scripts/record-golden.sh [path/to/obby]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
obby=${1:-$root/build/obby}
worlds=$(grep -c '"Datas/Worlds/' "$root/content/Datas/_List/Worlds.json")
for w in $(seq 1 "$worlds"); do
  data=$(mktemp -d)
  "$obby" --headless --autopilot --world "$w" --data-dir "$data/fresh" --record "$root/tests/golden/world$w.replay" \
    > "$data/log" 2>&1 || { cat "$data/log"; rm -rf "$data"; echo "world $w: the autopilot failed" >&2; exit 1; }
  rm -rf "$data"
  echo "recorded tests/golden/world$w.replay ($(wc -l < "$root/tests/golden/world$w.replay") lines)"
done
