#!/bin/sh
# Plays one golden replay with --check from a fresh player in its world:
#   check-golden.sh OBBY WORLD REPLAY
set -u
obby=$1
world=$2
replay=$3
data=$(mktemp -d)
"$obby" --headless --world "$world" --replay "$replay" --check --data-dir "$data/fresh"
code=$?
rm -rf "$data"
exit $code
