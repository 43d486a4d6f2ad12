#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-positioning-dev qt6-multimedia-dev qt6-svg-dev qt6-networkauth-dev
  qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite libqt6sql6-psql qtkeychain-qt6-dev libexif-dev libbenchmark-dev
  # the app's own font configuration (only the embedded faces, no scan of the system's)
  libfontconfig-dev
  # the park server's reviewer passwords (Argon2id) and session tokens
  libsodium-dev
  qt6-tools-dev-tools qt6-l10n-tools
  # QML run time
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtpositioning qml6-module-qtmultimedia
  qml6-module-qttest qt6-qpa-plugins libqt6positioning6-plugins
  # media back end: QMediaPlayer crashes on construction without the base plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # fonts embedded into the app, and headless runs
  fonts-dejavu-core xvfb xauth
  # the map's lettering (condensed and oblique faces): the pictures check draws it again
  fonts-dejavu-extra
  # the reference park server's tests against PostgreSQL (skipped without it)
  postgresql
  # the Debian packages (cpack -G DEB finds their dependencies with dpkg-shlibdeps) and the
  # checks of their desktop entry and AppStream metadata
  dpkg-dev appstream desktop-file-utils
  # a bus of the tests' own, standing in for the system bus that geoclue is reached on
  dbus-daemon
  # the style and QML checks among the tests
  clang-format
  # tools for the start-up benchmark (valgrind's callgrind for its --instructions counts)
  time python3 valgrind
  # image readers beyond the built-in ones (WebP, TIFF, ...): a picked picture of those kinds
  # is kept as a JPEG copy
  qt6-image-formats-plugins
  # offline speech: Qt TextToSpeech through speech-dispatcher with espeak-ng's voices (Swedish
  # and English); the speech scenarios start a private speech-dispatcher of their own
  qt6-speech-dev libqt6texttospeech6 qt6-speech-speechd-plugin
  speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng espeak-ng-data
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
