#!/usr/bin/env bash
# Installs the Debian 12 packages Zorvane needs to build, test, fuzz (clang with its libFuzzer and
# sanitizer runtimes), check what a screen reader hears (the accessibility bus and an AT-SPI
# client), package and run. Does nothing when everything is already there; otherwise uses
# apt-get as root (or through sudo).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-svg-dev libqt6svg6 libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libreoffice-writer libreoffice-dev
  xvfb xauth poppler-utils
  dbus dbus-x11 at-spi2-core python3-pyatspi
  fonts-dejavu-core fonts-liberation2
  clang libclang-rt-14-dev
  git librsvg2-bin desktop-file-utils appstream groff-base dpkg-dev
  diffutils patch
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
