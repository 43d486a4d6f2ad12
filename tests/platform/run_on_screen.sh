#!/usr/bin/env bash
# Runs the app through a scenario on a real X screen of the given size (Xvfb), as a phone or a
# desktop shows it, rather than on the headless platform, whose screen the app never fills:
#   run_on_screen.sh VILDRA SCENARIO.json WIDTHxHEIGHT SCALE [app options...]
# Exit 77 (skipped) without xvfb-run.
set -euo pipefail
vildra=$1 scenario=$2 screen=$3 scale=$4
shift 4
command -v xvfb-run >/dev/null || { echo "run_on_screen: no xvfb-run here; skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/xdg"
env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/xdg" QT_SCALE_FACTOR="$scale" \
  xvfb-run -a -s "-screen 0 ${screen}x24" "$vildra" --scenario "$scenario" --data-dir "$work/data" "$@"
