#!/usr/bin/env bash
# Runs one scenario against the app binary on a fresh data directory.
# usage: run_scenario.sh VILDRA SCENARIO.json OUTDIR [--device NAME] [--seed data.json]
#        [--hostile fifo|devzero|oversized] [--leftover NAME]... [--then SCENARIO.json]... [app options...]
# Screenshots land in OUTDIR; a seed file becomes data.json in the profile's private directory.
# --hostile puts a data.json there that no start may trust: a pipe, a link to /dev/zero, or a
# file larger than any state. --leftover leaves a file of that name there, as a killed save does.
# --then runs another scenario afterwards on the same data directory: a later start of the app;
# VILDRA_BETWEEN_RUNS, when set, is a shell command run before each such later start.
set -euo pipefail
vildra=$1 scenario=$2 out=$3
shift 3
device=iphone seed="" hostile="" leftovers=() later=() extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --device) device=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --hostile) hostile=$2; shift 2 ;;
    --leftover) leftovers+=("$2"); shift 2 ;;
    --then) later+=("$2"); shift 2 ;;
    *) extra+=("$1"); shift ;;
  esac
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
case $device in
  iphone) private="$data/Library/PrivateDocuments" ;;
  *) private="$data/AppData" ;;
esac
mkdir -p "$private"
[ -z "$seed" ] || cp "$seed" "$private/data.json"
case $hostile in
  "") ;;
  fifo) mkfifo "$private/data.json" ;;
  devzero) ln -s /dev/zero "$private/data.json" ;;
  oversized) printf '{"language":"english"}' >"$private/data.json"; truncate -s 65M "$private/data.json" ;;
  *) echo "unknown --hostile $hostile" >&2; exit 2 ;;
esac
for name in "${leftovers[@]}"; do printf '{"lang' >"$private/$name"; done
mkdir -p "$out"
cd "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
first=1
for run in "$scenario" "${later[@]}"; do
  [ "$first" = 1 ] || [ -z "${VILDRA_BETWEEN_RUNS:-}" ] || sh -c "$VILDRA_BETWEEN_RUNS"
  first=0
  "$vildra" --scenario "$run" --device "$device" --data-dir "$data" "${extra[@]}"
done
