#!/usr/bin/env bash
# Runs one scenario against a server started here on a free loopback port, then checks what
# the server kept.
# usage: run_with_server.sh park|silent PARK_SERVER RUN_SCENARIO_ARGS... [--expect-caption TEXT]
#   park:   the reference park server on a fresh storage directory; with --expect-caption the
#           run passes only when exactly one picture with that caption was stored, and its
#           file is a JPEG (read as a reviewer made for the run, signed in like a browser).
#   silent: a listener that takes every connection and never answers.
set -euo pipefail
mode=$1 park_server=$2
shift 2
args=() caption=""
while [ $# -gt 0 ]; do
  case $1 in
    --expect-caption) caption=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

case $mode in
  park)
    # A reviewer of this run only, to read what was stored; the password never leaves here.
    password=$(python3 -c 'import secrets; print(secrets.token_urlsafe(24))')
    printf '%s\n' "$password" | "$park_server" --storage "$work/storage" --add-reviewer run-check 2>"$work/add" \
      || { cat "$work/add"; exit 1; }
    "$park_server" --port 0 --storage "$work/storage" >"$work/out" 2>&1 &
    server_pid=$!
    ;;
  silent)
    python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(8)
print("listening on http://127.0.0.1:%d/" % s.getsockname()[1], flush=True)
held = []
while True:
    c, _ = s.accept(); held.append(c)
' >"$work/out" 2>&1 &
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

"$(dirname "$0")/run_scenario.sh" "${args[@]}" --server "http://127.0.0.1:$port"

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
