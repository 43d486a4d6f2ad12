#!/usr/bin/env bash
# Runs one scenario against a server started here on a free loopback port, then checks what
# the server kept.
# usage: run_with_server.sh MODE PARK_SERVER RUN_SCENARIO_ARGS... [--expect-caption TEXT]
#        [--expect-requests N] [--start-after SECONDS] [--reason REASON]
#   park:       the reference park server on a fresh storage directory; with --expect-caption
#               the run passes only when exactly one picture with that caption was stored, and
#               its file is a JPEG (read as a reviewer made for the run, signed in like a browser).
#   park-later: the same server on a port chosen now, started only after the first scenario has
#               ended (before any --then scenario), or --start-after SECONDS into the run.
#   silent, trickling, huge, resetting, refusing: misbehaving_listener.py in that mode (refusing
#               answers --reason, too-large unless told); --expect-requests N checks how many
#               requests it read.
set -euo pipefail
mode=$1 park_server=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
args=() caption="" requests="" start_after="" reason=too-large
while [ $# -gt 0 ]; do
  case $1 in
    --expect-caption) caption=$2; shift 2 ;;
    --expect-requests) requests=$2; shift 2 ;;
    --start-after) start_after=$2; shift 2 ;;
    --reason) reason=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
work=$(mktemp -d)
server_pid="" watcher_pid=""
cleanup() {
  [ -z "$watcher_pid" ] || kill "$watcher_pid" 2>/dev/null || true
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  [ ! -f "$work/server.pid" ] || kill "$(cat "$work/server.pid")" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

password=""
case $mode in
  park|park-later)
    # A reviewer of this run only, to read what was stored; the password never leaves here.
    password=$(python3 -c 'import secrets; print(secrets.token_urlsafe(24))')
    printf '%s\n' "$password" | "$park_server" --storage "$work/storage" --add-reviewer run-check 2>"$work/add" \
      || { cat "$work/add"; exit 1; }
    ;;
esac
case $mode in
  park)
    "$park_server" --port 0 --storage "$work/storage" >"$work/out" 2>&1 &
    server_pid=$!
    ;;
  park-later)
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    echo "listening on http://127.0.0.1:$port/ (later)" >"$work/out"
    (
      waited=0
      until [ -f "$work/start" ] || { [ -n "$start_after" ] && [ "$waited" -ge "$((start_after * 10))" ]; }; do
        sleep 0.1; waited=$((waited + 1))
      done
      "$park_server" --port "$port" --storage "$work/storage" >"$work/park.out" 2>&1 &
      echo $! >"$work/server.pid"
      wait
    ) &
    watcher_pid=$!
    # run_scenario.sh runs this between the first scenario and the later ones.
    export VILDRA_BETWEEN_RUNS="touch '$work/start'; for _ in \$(seq 50); do grep -q 'listening on' '$work/park.out' 2>/dev/null && break; sleep 0.1; done"
    ;;
  silent|trickling|huge|resetting|refusing)
    python3 "$here/misbehaving_listener.py" "$mode" --reason "$reason" >"$work/out" 2>&1 &
    server_pid=$!
    ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
for _ in $(seq 50); do
  grep -q 'listening on' "$work/out" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9][0-9]*\)/.*|\1|p' "$work/out")
[ -n "$port" ] || { echo "the server did not start:"; cat "$work/out"; exit 1; }

"$here/run_scenario.sh" "${args[@]}" --server "http://127.0.0.1:$port"

if [ -n "$requests" ]; then
  seen=$(grep -c '^request ' "$work/out" || true)
  [ "$seen" -eq "$requests" ] || { echo "the listener read $seen requests, not $requests"; exit 1; }
fi
if [ -n "$caption" ]; then
  PARK_PASSWORD=$password python3 - "$port" "$caption" <<'PY'
import http.cookiejar, json, os, re, sys, urllib.parse, urllib.request
port, caption = sys.argv[1], sys.argv[2]
base = "http://127.0.0.1:%s" % port
web = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))
form = web.open(base + "/vildra/sign-in").read().decode()
token = re.search(r'name="csrf" value="([^"]+)"', form).group(1)
fields = {"name": "run-check", "password": os.environ["PARK_PASSWORD"], "csrf": token}
web.open(base + "/vildra/sign-in", urllib.parse.urlencode(fields).encode()).read()
rows = json.load(web.open(base + "/vildra/api/pictures?review=pending"))["pictures"]
if len(rows) != 1 or rows[0]["caption"] != caption:
    sys.exit("the server kept %r, not one picture with the caption %r" % (rows, caption))
jpeg = web.open(base + "/vildra/pictures/" + rows[0]["id"]).read()
if jpeg[:2] != b"\xff\xd8" or len(jpeg) < 1000:
    sys.exit("the stored file is no JPEG (%d bytes)" % len(jpeg))
print("stored at the park server:", rows[0])
PY
fi
