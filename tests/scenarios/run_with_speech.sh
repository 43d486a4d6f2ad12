#!/usr/bin/env bash
# Runs a scenario (run_scenario.sh's arguments) with a speech-dispatcher of its own
# (tools/with_speech_dispatcher.sh); skipped, exit 77, where speech cannot run here.
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../../tools/with_speech_dispatcher.sh" "$here/run_scenario.sh" "$@"
