#!/usr/bin/env bash
# Renders the park server's pages as a phone shows them, in English and Swedish, with Debian's
# headless Chromium: the map (first page, and the whole second page with its page links), the
# sign-in form (empty, and after a wrong password), the review page with waiting pictures and
# without any. A server of its own runs on a free loopback port with a reviewer made for the
# run; a small proxy here adds that reviewer's cookie for the review pages, as their browser
# would.
# usage: tools/park-server/render_pages.sh [BUILD_DIR] [OUT_DIR]
# Pictures land in OUT_DIR (default BUILD_DIR/page-screens) as <page>-<language>.png.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=$(mkdir -p "${2:-$build/page-screens}" && cd "${2:-$build/page-screens}" && pwd)
server="$build/park-server"
[ -x "$server" ] || { echo "render_pages: no server at $server; build first" >&2; exit 2; }
# The upload address as the server's own help gives it (from the protocol header it is built with).
upload_path=$("$server" --help | sed -n 's|^ *POST \(/[^?]*\)?.*|\1|p' | head -n 1)
[ -n "$upload_path" ] || { echo "render_pages: $server --help names no upload address" >&2; exit 2; }
command -v chromium >/dev/null || { echo "render_pages: needs Debian's chromium package" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

password=$(python3 -c 'import secrets; print(secrets.token_urlsafe(24))')
printf '%s\n' "$password" | "$server" --storage "$work/storage" --add-reviewer granskare 2>/dev/null
"$server" --port 0 --storage "$work/storage" >"$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q 'listening on' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9][0-9]*\)/.*|\1|p' "$work/server.out")
[ -n "$port" ] || { cat "$work/server.out"; exit 1; }

# Pictures: 55 approved (two pages of the map), three waiting; then a session for the proxy.
PARK_PASSWORD=$password python3 - "$port" "$here/tests/scenarios/fixtures" "$work/cookie" "$upload_path" <<'PY'
import http.cookiejar, os, re, sys, urllib.parse, urllib.request
port, fixtures, cookie_file, upload_path = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
base = "http://127.0.0.1:%s" % port
pictures = [open(os.path.join(fixtures, f), "rb").read() for f in ("portrait.jpg", "turned.jpg")]
def upload(i, caption, date):
    query = urllib.parse.urlencode({"caption": caption, "lng": "18.2513", "lat": "59.5082", "date_taken": date, "orientation": "1"},
                                   quote_via=urllib.parse.quote)
    req = urllib.request.Request(base + upload_path + "?" + query, data=pictures[i % 2],
                                 headers={"Content-Type": "application/octet-stream"})
    return re.search(r'"id":"([0-9a-f]+)"', urllib.request.urlopen(req).read().decode()).group(1)
web = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(jar := http.cookiejar.CookieJar()))
page = web.open(base + "/vildra/sign-in").read().decode()
token = re.search(r'name="csrf" value="([^"]+)"', page).group(1)
web.open(base + "/vildra/sign-in", urllib.parse.urlencode({"name": "granskare", "password": os.environ["PARK_PASSWORD"], "csrf": token}).encode())
review = web.open(base + "/vildra/review").read().decode()
csrf = re.search(r'name="csrf" value="([^"]+)"', review).group(1)
captions = ["Tranor på myren i morgondimman", "Älg & kalv #2 vid Tranmyren", "Fika på bryggan", "",
            "Gamla tallen vid Kungstallen – den är säkert trehundra år gammal och har sett mycket"]
for i in range(55):
    pid = upload(i, captions[i % len(captions)] + ("" if i % len(captions) == 3 else " (%d)" % i), "2026:06:%02d 11:02:40" % (1 + i % 28))
    web.open(base + "/vildra/review/%s/approve" % pid, urllib.parse.urlencode({"csrf": csrf}).encode())
upload(0, "Kanoten vid Lindmoragården, sommaren 2026", "Sun Jun 14 11:02:40 GMT+0200 2026")
upload(1, "<b>Inte fetstil</b> – en bildtext med \"citat\" & tecken", "2026:05:03 08:15:00")
upload(0, "", "")
open(cookie_file, "w").write("; ".join("%s=%s" % (c.name, c.value) for c in jar if c.name == "vildra_session"))
PY

# The proxy: what the reviewer's browser sends, its cookie included, to the server.
python3 - "$port" "$work/cookie" >"$work/proxy.out" 2>&1 <<'PY' &
import http.server, socketserver, sys, urllib.error, urllib.request
port, cookie = sys.argv[1], open(sys.argv[2]).read().strip()
class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *a, **k): return None
opener = urllib.request.build_opener(NoRedirect)
class Forward(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        req = urllib.request.Request("http://127.0.0.1:%s%s" % (port, self.path), headers={"Cookie": cookie})
        try:
            reply = opener.open(req)
        except urllib.error.HTTPError as e:
            reply = e
        body = reply.read()
        self.send_response(reply.status if hasattr(reply, "status") else reply.code)
        for name, value in reply.headers.items():
            if name.lower() not in ("content-length", "transfer-encoding", "connection", "set-cookie"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *a): pass
with socketserver.TCPServer(("127.0.0.1", 0), Forward) as s:
    print("proxy on %d" % s.server_address[1], flush=True)
    s.serve_forever()
PY
pids+=($!)
for _ in $(seq 50); do grep -q 'proxy on' "$work/proxy.out" 2>/dev/null && break; sleep 0.1; done
proxy=$(sed -n 's/proxy on //p' "$work/proxy.out")

sandbox=()
[ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
# shot NAME URL [HEIGHT]: a 390 x 844 CSS-pixel phone at twice the density, or a taller page.
shot() {
  local profile="$work/chromium-$1"
  rm -rf "$profile"
  chromium "${sandbox[@]}" --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars \
    --window-size=390,"${3:-844}" --force-device-scale-factor=2 --virtual-time-budget=3000 \
    --screenshot="$out/$1.png" "$2" >"$work/chromium.log" 2>&1 || { cat "$work/chromium.log"; exit 1; }
}
for lang in en sv; do
  shot "map-$lang" "http://127.0.0.1:$port/vildra/map?lang=$lang"
  shot "map-page-2-$lang" "http://127.0.0.1:$port/vildra/map?page=2&lang=$lang" 2600
  shot "sign-in-$lang" "http://127.0.0.1:$port/vildra/sign-in?lang=$lang"
  shot "review-$lang" "http://127.0.0.1:$proxy/vildra/review?lang=$lang"
  shot "review-long-$lang" "http://127.0.0.1:$proxy/vildra/review?lang=$lang" 2200
done

# The sign-in form after a wrong password, saved as the browser got it (its form token needs
# the browser's own cookie, which a screenshot run cannot carry from one page to the next).
for lang in en sv; do
  python3 - "$port" "$lang" "$work/wrong-$lang.html" <<'PY'
import http.cookiejar, re, sys, urllib.error, urllib.parse, urllib.request
port, lang, path = sys.argv[1:4]
base = "http://127.0.0.1:%s" % port
web = urllib.request.build_opener(urllib.request.HTTPCookieProcessor(http.cookiejar.CookieJar()))
token = re.search(r'name="csrf" value="([^"]+)"', web.open(base + "/vildra/sign-in?lang=" + lang).read().decode()).group(1)
try:
    web.open(base + "/vildra/sign-in", urllib.parse.urlencode({"name": "granskare", "password": "fel lösenord", "csrf": token}).encode())
except urllib.error.HTTPError as e:
    open(path, "wb").write(e.read())
PY
  shot "sign-in-wrong-$lang" "file://$work/wrong-$lang.html"
done

# Every waiting picture rejected: the empty review.
python3 - "$port" "$work/cookie" <<'PY'
import re, sys, urllib.parse, urllib.request
port, cookie = sys.argv[1], open(sys.argv[2]).read().strip()
base = "http://127.0.0.1:%s" % port
page = urllib.request.urlopen(urllib.request.Request(base + "/vildra/review", headers={"Cookie": cookie})).read().decode()
csrf = re.search(r'name="csrf" value="([^"]+)"', page).group(1)
for pid in re.findall(r'/vildra/review/([0-9a-f]{32})/reject', page):
    urllib.request.urlopen(urllib.request.Request(base + "/vildra/review/%s/reject" % pid, data=urllib.parse.urlencode({"csrf": csrf}).encode(),
                                                  headers={"Cookie": cookie}))
PY
for lang in en sv; do shot "review-empty-$lang" "http://127.0.0.1:$proxy/vildra/review?lang=$lang"; done
echo "render_pages: $(ls "$out" | wc -l) pictures in $out"
