#!/bin/sh
# Installs every Debian package that building, running and testing Zellora needs.
# Does nothing when all of them are present already.
set -eu

packages="
cmake ninja-build g++ pkg-config
qt6-base-dev qt6-translations-l10n libgl-dev
libjpeg62-turbo-dev libjpeg-turbo-progs
libgtest-dev libgmock-dev libbenchmark-dev
fonts-liberation2
xvfb xauth xdotool imagemagick x11-utils
libxdamage-dev
clang-14 libclang-rt-14-dev
desktop-file-utils appstream lintian dpkg-dev file qt6-qpa-plugins
qt6-wayland weston
at-spi2-core python3-pyatspi dbus
"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
