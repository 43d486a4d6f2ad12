#!/usr/bin/env bash
# Runs a command with a speech-dispatcher of its own: espeak-ng's voices, the sound to ALSA's
# null device (a test machine has no sound card), on a private socket that Qt TextToSpeech is
# pointed at (SPEECHD_ADDRESS). Exits 77 (skipped) where speech-dispatcher or espeak-ng is not
# installed or the daemon does not start; otherwise with the command's own code.
set -euo pipefail
if ! command -v speech-dispatcher >/dev/null || ! command -v espeak-ng >/dev/null \
   || [ ! -d /etc/speech-dispatcher ]; then
  echo "speech-dispatcher with espeak-ng is not installed; skipped" >&2
  exit 77
fi
run=$(mktemp -d)
cleanup() {
  if [ -s "$run/pid" ]; then kill "$(cat "$run/pid")" 2>/dev/null || true; fi
  rm -rf "$run"
}
trap cleanup EXIT
cp -r /etc/speech-dispatcher "$run/conf"
sed -i 's/^#\? *AudioOutputMethod .*/AudioOutputMethod "alsa"/' "$run/conf/speechd.conf"
grep -q '^AudioOutputMethod' "$run/conf/speechd.conf" || echo 'AudioOutputMethod "alsa"' >>"$run/conf/speechd.conf"
{ cat /usr/share/alsa/alsa.conf; printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n'; } >"$run/alsa.conf"
mkdir -p "$run/log"
ALSA_CONFIG_PATH="$run/alsa.conf" speech-dispatcher -d -C "$run/conf" -c unix_socket -S "$run/sock" \
  -L "$run/log" -P "$run/pid" -t 0 >/dev/null 2>&1 || true
for _ in $(seq 50); do [ -S "$run/sock" ] && break; sleep 0.1; done
if [ ! -S "$run/sock" ]; then
  echo "speech-dispatcher did not start; skipped" >&2
  exit 77
fi
export SPEECHD_ADDRESS="unix_socket:$run/sock"
set +e
"$@"
rc=$?
exit $rc
