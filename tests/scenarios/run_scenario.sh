#!/usr/bin/env bash
# Runs one scenario against the app binary on a fresh data directory.
# usage: run_scenario.sh VILDRA SCENARIO.json OUTDIR [--device NAME] [--seed data.json] [app options...]
# Screenshots land in OUTDIR; a seed file becomes data.json in the profile's private directory.
set -euo pipefail
vildra=$1 scenario=$2 out=$3
shift 3
device=iphone seed="" extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --device) device=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) extra+=("$1"); shift ;;
  esac
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ -n "$seed" ]; then
  case $device in
    iphone) private="$data/Library/PrivateDocuments" ;;
    *) private="$data/AppData" ;;
  esac
  mkdir -p "$private"
  cp "$seed" "$private/data.json"
fi
mkdir -p "$out"
cd "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "$vildra" --scenario "$scenario" --device "$device" --data-dir "$data" "${extra[@]}"
