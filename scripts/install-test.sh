#!/bin/sh
# Installs the Debian package of a Release build into a fresh root of each release it is
# made for, Debian 12 (bookworm) and Debian 13 (trixie), of the build's architecture, and
# uses it there as tests/install/package.sh does: lintian, apt-get install, the program
# started from its menu entry as an ordinary user on a private X server of this machine,
# a template opened through "Vorlagen" saved by a plain name and compared with the
# original, and the package removed without a trace. Raspberry Pi OS 64-bit is Debian's
# arm64 with Raspberry Pi's own archive beside it, which these machines cannot reach: the
# arm64 roots stand in for it.
#
# Runs as root (debootstrap, chroot); arm64 roots need qemu registered with binfmt_misc.
#
# Usage: install-test.sh BUILD_DIR
set -eu
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$arch" ] || arch=$(dpkg --print-architecture)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
id=$(sed -n 's/^set(ZELLORA_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
. scripts/system.sh
trap system_remove EXIT
trap 'exit 1' HUP INT TERM

for release in bookworm trixie; do
    base=$(scripts/debian-root.sh "$release" "$arch")/root
    system_make "$base"
    system_share_x
    echo "install-test: $release $arch"
    tests/install/package.sh "$build" Release OFF "$id" "$version" "$system"
    system_remove
done
