#!/usr/bin/env bash
# Runs scenarios one after the other on one data directory: each run is a new start of the app
# that finds what the runs before it left.
# usage: run_scenarios_in_turn.sh VILDRA OUTDIR DEVICE SEED SCENARIO.json...
set -euo pipefail
vildra=$1 out=$2 device=$3 seed=$4
shift 4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
case $device in
  iphone) private="$data/Library/PrivateDocuments" ;;
  *) private="$data/AppData" ;;
esac
mkdir -p "$private" "$out"
cp "$seed" "$private/data.json"
cd "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for scenario in "$@"; do
  echo "== $(basename "$scenario")"
  "$vildra" --scenario "$scenario" --device "$device" --data-dir "$data"
done
