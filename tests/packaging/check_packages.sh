#!/usr/bin/env bash
# Builds the Debian packages from a build tree and checks them as a user's machine would meet them:
#   check_packages.sh BUILD_DIR EXPECTED_DIR SCREENSHOTS_DIR
# the file list of each package against EXPECTED_DIR/<package>.files, the control fields (run-time
# dependencies found from the binaries and the listed QML modules and plugins, the server's
# conffile and scripts), the desktop entry and the AppStream metadata through their validators,
# then the app unpacked into a fresh directory running its self-test from there, away from the
# build tree, and the unpacked server answering --help. Exit 77 where dpkg-deb is missing.
set -uo pipefail
build=$(cd "$1" && pwd)
expected=$(cd "$2" && pwd)
screenshots=$(cd "$3" && pwd)
command -v dpkg-deb >/dev/null || { echo "check_packages: no dpkg-deb here; skipped"; exit 77; }
for tool in cpack dpkg-shlibdeps appstreamcli desktop-file-validate python3; do
  command -v "$tool" >/dev/null || { echo "check_packages: $tool is missing (tools/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/vildra-packages.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the packages"
  exit 1
fi
shopt -s nullglob
app_debs=("$work"/out/vildra_*.deb)
server_debs=("$work"/out/vildra-park-server_*.deb)
[ ${#app_debs[@]} -eq 1 ] && [ ${#server_debs[@]} -eq 1 ] || {
  ls -l "$work/out"; echo "FAIL: expected one vildra_*.deb and one vildra-park-server_*.deb"; exit 1; }
app_deb=${app_debs[0]}
server_deb=${server_debs[0]}

# Files (not directories) each package holds, against the list it should hold, both ways.
for deb in "$app_deb" "$server_deb"; do
  name=$(dpkg-deb -f "$deb" Package)
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/$name.files"
  if ! diff -u "$expected/$name.files" "$work/$name.files" >"$work/$name.diff"; then
    fail "$name holds other files than expected (- missing, + unexpected):"
    sed -n '3,$p' "$work/$name.diff"
  fi
done

# field_has DEB FIELD WORD...: each word is one of the field's comma-separated entries (its
# version, if any, aside).
field_has() {
  local deb=$1 field=$2
  shift 2
  local value
  value=$(dpkg-deb -f "$deb" "$field" | tr ',' '\n' | sed 's/^ *//; s/ *(.*//; s/ *$//')
  for word in "$@"; do
    grep -qxF "$word" <<<"$value" || fail "$(dpkg-deb -f "$deb" Package): $field lacks $word: $(dpkg-deb -f "$deb" "$field")"
  done
}
# From the binaries (dpkg-shlibdeps), then what the app loads by name.
field_has "$app_deb" Depends libqt6quick6 libqt6positioning6 libqt6multimedia6 libqt6keychain1 libexif12 libc6
field_has "$app_deb" Depends qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates \
  qml6-module-qtquick-layouts qml6-module-qtquick-dialogs libqt6positioning6-plugins gstreamer1.0-plugins-base libssl3 \
  qt6-speech-speechd-plugin libqt6texttospeech6
field_has "$app_deb" Recommends geoclue-2.0 speech-dispatcher speech-dispatcher-espeak-ng
field_has "$server_deb" Depends libqt6httpserver6 libqt6sql6 libsodium23 libqt6sql6-sqlite
[ "$(dpkg-deb -f "$app_deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "vildra is not built for this machine's architecture"

dpkg-deb -e "$server_deb" "$work/server-control"
grep -qxF /etc/default/vildra-park-server "$work/server-control/conffiles" 2>/dev/null \
  || fail "vildra-park-server: /etc/default/vildra-park-server is no conffile (an upgrade would overwrite the park's options)"
for script in postinst prerm postrm; do
  [ -x "$work/server-control/$script" ] || { fail "vildra-park-server: no executable $script"; continue; }
  sh -n "$work/server-control/$script" || fail "vildra-park-server: $script is no valid shell script"
done

# The app, unpacked where no build tree is, as an installed copy would stand.
root="$work/unpacked/root"
mkdir -p "$root"
dpkg-deb -x "$app_deb" "$root"
dpkg-deb -x "$server_deb" "$work/unpacked/server"
desktop-file-validate "$root/usr/share/applications/org.lindmora.Vildra.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.lindmora.Vildra.metainfo.xml" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "the AppStream metadata does not validate"; }
grep -q 'xml:lang="sv"' "$root/usr/share/metainfo/org.lindmora.Vildra.metainfo.xml" \
  || fail "the AppStream metadata has no Swedish texts"
# Each screenshot the metadata names is one of the committed pictures, of the size it states.
python3 - "$root/usr/share/metainfo/org.lindmora.Vildra.metainfo.xml" "$screenshots" >"$work/screenshots.log" 2>&1 <<'PY' \
  || { cat "$work/screenshots.log"; fail "the AppStream screenshots do not match packaging/screenshots"; }
import os, struct, sys, xml.etree.ElementTree as ET
images = ET.parse(sys.argv[1]).findall("./screenshots/screenshot/image")
bad = not images
for image in images:
    path = os.path.join(sys.argv[2], os.path.basename(image.text.strip()))
    if not os.path.isfile(path):
        print("no picture for", image.text.strip()); bad = True; continue
    with open(path, "rb") as f:
        head = f.read(24)
    size = struct.unpack(">II", head[16:24])
    if (int(image.get("width")), int(image.get("height"))) != size:
        print(image.text.strip(), "is", size, "not", image.get("width"), image.get("height")); bad = True
sys.exit(1 if bad else 0)
PY
grep -qx 'Icon=org.lindmora.Vildra' "$root/usr/share/applications/org.lindmora.Vildra.desktop" \
  || fail "the desktop entry does not name the installed icon"
# Each icon is a PNG of the size its directory names.
for icon in "$root"/usr/share/icons/hicolor/*x*/apps/org.lindmora.Vildra.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "no PNG")' "$icon")
  [ "$actual" = "$size" ] || fail "the icon in $size is $actual"
done
grep -q 'DynamicUser=yes' "$work/unpacked/server/lib/systemd/system/vildra-park-server.service" \
  || fail "the unit runs without a user of its own"
grep -q '^ExecStart=/usr/bin/vildra-park-server ' "$work/unpacked/server/lib/systemd/system/vildra-park-server.service" \
  || fail "the unit does not start the installed server"

# The unit as systemd reads it (where systemd is installed), pointed at the unpacked server; a
# misspelt setting is only warned about, so any word from it fails.
if command -v systemd-analyze >/dev/null; then
  sed "s#/usr/bin/vildra-park-server#$work/unpacked/server/usr/bin/vildra-park-server#" \
    "$work/unpacked/server/lib/systemd/system/vildra-park-server.service" >"$work/vildra-park-server.service"
  if ! systemd-analyze verify "$work/vildra-park-server.service" >"$work/unit.log" 2>&1 || [ -s "$work/unit.log" ]; then
    cat "$work/unit.log"
    fail "systemd finds fault with the unit"
  fi
fi

# No path of this machine's trees inside the installed program: it could only ever find files there.
source=$(cd "$(dirname "$0")/../.." && pwd)
for tree in "$build" "$source"; do
  grep -aqF "$tree/" "$root/usr/bin/vildra" && fail "the installed app names $tree inside it"
done

home="$work/home"
mkdir -p "$home" && mkdir -m 700 "$work/xdg"
if ! (cd "$work/unpacked" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/xdg" \
        QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 \
        "$root/usr/bin/vildra" --self-test --data-dir "$work/data" >"$work/self-test.log" 2>&1); then
  cat "$work/self-test.log"
  fail "the unpacked app's self-test failed"
fi
# The walks beside the app are the unpacked ones, found from the executable's place.
grep -qF "$root/usr/share/vildra" "$work/self-test.log" \
  || { cat "$work/self-test.log"; fail "the unpacked app did not find its data under its own prefix"; }
grep -qF "$build" "$work/self-test.log" && fail "the unpacked app read from the build tree: $(grep -F "$build" "$work/self-test.log")"
(env -i PATH=/usr/bin:/bin HOME="$home" "$work/unpacked/server/usr/bin/vildra-park-server" --help >"$work/server-help.log" 2>&1) \
  || { cat "$work/server-help.log"; fail "the unpacked server does not start"; }
# The unpacked server serves the screenshots that the app's listing names, found beside itself.
python3 - "$work/unpacked/server/usr/bin/vildra-park-server" "$work/server-storage" "$screenshots/map.png" <<'PY' \
  || fail "the unpacked server does not serve the app's screenshots"
import re, subprocess, sys, urllib.request
server = subprocess.Popen([sys.argv[1], "--port", "0", "--storage", sys.argv[2]], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, env={"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": sys.argv[2]})
try:
    line = server.stdout.readline().decode()
    port = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", line)
    if not port:
        sys.exit("no listening line: " + line)
    with urllib.request.urlopen("http://127.0.0.1:%s/vildra/screenshots/map.png" % port.group(1), timeout=10) as reply:
        if reply.read() != open(sys.argv[3], "rb").read():
            sys.exit("other bytes than packaging/screenshots/map.png")
finally:
    server.terminate()
    server.wait(10)
PY

if [ "$failures" -gt 0 ]; then
  echo "check_packages: $failures checks failed"
  exit 1
fi
echo "check_packages: $(basename "$app_deb") and $(basename "$server_deb") hold what they should; the unpacked app's self-test passed"
