#!/bin/bash
# Cross-builds the 64-bit Windows program on Debian 13, runs its tests under Wine and
# makes its packages:
#
#   build-windows/zellora-<version>-setup.exe   installs for all users (silently with /S)
#   build-windows/zellora-<version>-win64.zip   the same folder Zellora/ to run from anywhere
#   build-windows/zellora-<version>-x64.msi     for schools (msiexec /i ... /qn)
#
# Installs what is missing (scripts/install-deps.sh windows), builds the third-party
# libraries once into a cache outside the clone (scripts/windows/thirdparty.sh), then
# builds Zellora and its tests with the windows preset into build-windows/, runs the tests
# through CTest under Wine, stages the installed folder, checks that it brings every DLL it
# needs, packs it with CPack, installs, uses and removes the setup under Wine
# (tests/windows/installer.sh), and upgrades, downgrades and removes the setup and the MSI
# (tests/windows/packages.sh).
# Each Wine run uses a fresh prefix of its own and a private X server. The tests under
# Wine run twice: with Wine reporting Windows 10, and Windows 11.
#
# On another release (Debian 12) the whole run moves into a fresh copy of a Debian 13 root
# with the packages of `install-deps.sh windows` (scripts/debian-root.sh, made once per
# machine), as root: the clone and the cache of the Windows libraries are mounted into it
# at the same paths, so that build-windows/ and the cache stay on this machine as when the
# script runs here.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

. /etc/os-release
if [ "${VERSION_CODENAME:-}" != trixie ]; then
    [ "$(id -u)" -eq 0 ] || { echo "package-windows: on ${VERSION_CODENAME:-this release} it needs root (a Debian 13 root, chroot)" >&2; exit 1; }
    debian13=$(scripts/debian-root.sh trixie amd64 windows)/root
    cache="${XDG_CACHE_HOME:-$HOME/.cache}/zellora-windows"
    mkdir -p "$cache"
    . scripts/system.sh
    leave() {
        for mount in "$cache" "$root"; do
            [ -z "${system:-}" ] || ! mountpoint -q "$system$mount" || umount "$system$mount"
        done
        system_remove
    }
    trap leave EXIT
    trap 'exit 1' HUP INT TERM
    system_make "$debian13"
    for mount in "$root" "$cache"; do
        mkdir -p "$system$mount"
        mount --bind "$mount" "$system$mount"
    done
    chroot "$system" /usr/bin/env -i HOME="$HOME" PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        ${XDG_CACHE_HOME:+XDG_CACHE_HOME="$XDG_CACHE_HOME"} ${ZELLORA_WIN_JOBS:+ZELLORA_WIN_JOBS="$ZELLORA_WIN_JOBS"} \
        "$root/scripts/package-windows.sh"
    exit 0
fi
build=$root/build-windows
jobs=${ZELLORA_WIN_JOBS:-$(nproc)}

./scripts/install-deps.sh windows
ZELLORA_THIRDPARTY_PREFIX=$(scripts/windows/thirdparty.sh)
export ZELLORA_THIRDPARTY_PREFIX

# A build folder configured against another third-party prefix (Qt built with other
# settings) keeps finding that Qt, whose DLLs are then not the ones the tests run with.
fresh=()
if [ -f "$build/CMakeCache.txt" ] \
    && ! grep -qxF "Qt6_DIR:PATH=$ZELLORA_THIRDPARTY_PREFIX/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    fresh=(--fresh)
fi
cmake --preset windows "${fresh[@]}"
nice cmake --build --preset windows -j "$jobs"

# The tests under Wine with a fresh prefix and a private X server; the Wine server is
# started detached, so that CTest does not wait for it (scripts/windows/wine-run.sh).
. tests/xserver.sh
work=$(mktemp -d)
cleanup() {
    if [ -n "${ZELLORA_WINEPREFIX:-}" ]; then
        scripts/windows/wine-run.sh --stop-server
    fi
    stop_xserver
    rm -rf "$work"
}
unset ZELLORA_WINEPREFIX
trap cleanup EXIT
start_xserver
# Wine itself now and then crashes a test program before the test's first line (seen once
# in about 660 test runs: a segmentation fault, the same test passing when run again), so
# the windows test preset runs a test that fails once more; one that fails again is a
# failure.
for version in win10 win11; do
    echo "package-windows: the tests under Wine as $version"
    export ZELLORA_WINEPREFIX=$work/wine-$version ZELLORA_WINDOWS_VERSION=$version
    scripts/windows/wine-run.sh --start-server
    ctest --preset windows -j "$jobs"
    scripts/windows/wine-run.sh --stop-server
done
cleanup
trap - EXIT
unset ZELLORA_WINEPREFIX

# The installed tree, stripped as in the packages, must bring every DLL it needs.
rm -rf "$build/stage"
cmake --install "$build" --prefix "$build/stage/Zellora" --strip
scripts/windows/check-dlls.sh "$build/stage/Zellora"

# The setup, the zip and the MSI, by CPack from the install rules (desktop/windows/).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$build/zellora-$version-setup.exe
zip=$build/zellora-$version-win64.zip
msi=$build/zellora-$version-x64.msi
rm -f "$setup" "$zip" "$msi"
nice cpack --preset windows -B "$build"
# The setup's solid LZMA keeps it within 9 MB; the MSI's cabinet can only be compressed
# with MSZIP by wixl, which makes it larger: within 12 MB (bench/README.md).
[ "$(stat -c %s "$setup")" -le 9000000 ] || { echo "package-windows: $setup is larger than 9 MB" >&2; exit 1; }
[ "$(stat -c %s "$msi")" -le 12000000 ] || { echo "package-windows: $msi is larger than 12 MB" >&2; exit 1; }

# For the upgrade tests, the setup and the MSI once more from the same build: of this
# version with one file more, which the next version must take away, and of the next
# version.
packages=$build/package-tests
rm -rf "$packages"
mkdir -p "$packages/extra"
echo "Only the older version has this file." >"$packages/extra/old-version-only.txt"
next=$(echo "$version" | awk -F . '{ print $1 "." $2 "." $3 + 1 }')
nice cpack --preset windows -G "NSIS;External" -B "$packages/old" \
    -D "CPACK_INSTALLED_DIRECTORIES=$packages/extra;."
nice cpack --preset windows -G "NSIS;External" -B "$packages/new" -D "CPACK_PACKAGE_VERSION=$next"

for version in win10 win11; do
    echo "package-windows: the installer and package tests under Wine as $version"
    export ZELLORA_WINDOWS_VERSION=$version
    tests/windows/installer.sh "$setup" "$zip" "$build"
    tests/windows/packages.sh "$zip" "$packages/old" "$packages/new"
done
ls -l "$setup" "$zip" "$msi"
