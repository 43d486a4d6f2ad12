#!/usr/bin/env bash
# Runs one scenario against the app binary on a fresh data directory.
# usage: run_scenario.sh VILDRA SCENARIO.json OUTDIR [--device NAME] [--seed data.json]
#        [--hostile fifo|devzero|oversized] [--leftover NAME]... [--then SCENARIO.json]...
#        [--hostile-picture fifo|directory|devzero|outside:NAME]... [--small-storage KB] [app options...]
# Screenshots land in OUTDIR; a seed file becomes data.json in the profile's private directory,
# with @PRIVATE@ in it replaced by that directory's path.
# --hostile puts a data.json there that no start may trust: a pipe, a link to /dev/zero, or a
# file larger than any state. --leftover leaves a file of that name there, as a killed save does.
# --then runs another scenario afterwards on the same data directory: a later start of the app;
# VILDRA_BETWEEN_RUNS, when set, is a shell command run before each such later start.
# --hostile-picture puts a picture record's target there as outside hands could leave it: a pipe,
# a directory, a link to /dev/zero, or a link to a real picture outside the storage.
# --small-storage puts the data directory on a file system of that size of its own (a tmpfs, in a
# namespace of the run's own when not root; where this machine cannot mount one the scenario is
# skipped, exit code 77), which the
# scenario verbs fillStorage and freeStorage fill and free.
set -euo pipefail
all_args=("$@")
vildra=$1 scenario=$2 out=$3
shift 3
device=iphone seed="" hostile="" small="" leftovers=() pictures=() later=() extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --device) device=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --hostile) hostile=$2; shift 2 ;;
    --leftover) leftovers+=("$2"); shift 2 ;;
    --hostile-picture) pictures+=("$2"); shift 2 ;;
    --small-storage) small=$2; shift 2 ;;
    --then) later+=("$2"); shift 2 ;;
    *) extra+=("$1"); shift ;;
  esac
done
if [ -n "$small" ] && [ "$(id -u)" -ne 0 ] && [ -z "${VILDRA_SMALL_STORAGE_NS:-}" ] && command -v unshare >/dev/null; then
  # Without root, a user and mount namespace of the run's own may mount the small file system.
  if unshare -rm true 2>/dev/null; then
    VILDRA_SMALL_STORAGE_NS=1 exec unshare -rm "$0" "${all_args[@]}"
  fi
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ -n "$small" ]; then
  if ! mount -t tmpfs -o "size=${small}k" vildra-small "$data" 2>/dev/null; then
    echo "cannot mount a small file system here (needs root); skipped" >&2
    exit 77
  fi
  trap 'umount "$data"; rm -rf "$data"' EXIT
fi
case $device in
  iphone) private="$data/Library/PrivateDocuments" ;;
  *) private="$data/AppData" ;;
esac
mkdir -p "$private"
[ -z "$seed" ] || sed "s|@PRIVATE@|$private|g" "$seed" >"$private/data.json"
case $hostile in
  "") ;;
  fifo) mkfifo "$private/data.json" ;;
  devzero) ln -s /dev/zero "$private/data.json" ;;
  oversized) printf '{"language":"english"}' >"$private/data.json"; truncate -s 65M "$private/data.json" ;;
  *) echo "unknown --hostile $hostile" >&2; exit 2 ;;
esac
for name in "${leftovers[@]}"; do printf '{"lang' >"$private/$name"; done
outside="$data/outside"
for picture in "${pictures[@]}"; do
  kind=${picture%%:*} name=${picture#*:}
  case $kind in
    fifo) mkfifo "$private/$name" ;;
    directory) mkdir -p "$private/$name" ;;
    devzero) ln -s /dev/zero "$private/$name" ;;
    outside) mkdir -p "$outside"; cp "$(dirname "$scenario")/fixtures/portrait.jpg" "$outside/$name"
             ln -s "$outside/$name" "$private/$name" ;;
    *) echo "unknown --hostile-picture $picture" >&2; exit 2 ;;
  esac
done
mkdir -p "$out"
cd "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
first=1
for run in "$scenario" "${later[@]}"; do
  [ "$first" = 1 ] || [ -z "${VILDRA_BETWEEN_RUNS:-}" ] || sh -c "$VILDRA_BETWEEN_RUNS"
  first=0
  "$vildra" --scenario "$run" --device "$device" --data-dir "$data" "${extra[@]}"
done
