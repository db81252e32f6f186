#!/bin/sh
# Runs the rows of the Win32 situation table that need a full small disk, under Wine. A
# Windows program cannot mount a disk, and Wine's files are opened by its wineserver, so
# the disk (a 64 KiB tmpfs) is mounted in a mount namespace of this run, and a Wine
# prefix made for the run starts its own server inside it. Exits 77 (skipped) where no
# mount namespace can be had; fails when a row did not run.
#
#   smalldisk.sh WINE-RUN MAPFILE-TESTS.EXE
set -eu
[ $# -eq 2 ] || { echo "usage: smalldisk.sh WINE-RUN MAPFILE-TESTS.EXE" >&2; exit 2; }
winerun=$1
tests=$2

if [ -z "${ZELLORA_SMALL_DISK_NAMESPACE:-}" ]; then
    set -- --mount --propagation private
    # Without root, a user namespace in which this run is root.
    [ "$(id -u)" = 0 ] || set -- "$@" --map-root-user
    if ! unshare "$@" true 2>/dev/null; then
        echo "smalldisk.sh: no private mount namespace here (unshare $* fails)"
        exit 77
    fi
    ZELLORA_SMALL_DISK_NAMESPACE=1 exec unshare "$@" "$0" "$winerun" "$tests"
fi

run=$(mktemp -d /tmp/zellora-smalldisk-XXXXXX)
prefix=$run/wine
cleanup() {
    "$winerun" --wineprefix "$prefix" --stop-server
    umount "$run/disk" 2>/dev/null || true
    rm -rf "$run"
}
trap cleanup EXIT
mkdir "$run/disk" "$prefix"
mount -t tmpfs -o size=64k,nr_inodes=64 tmpfs "$run/disk"

# The first start makes the prefix (some seconds).
"$winerun" --wineprefix "$prefix" --start-server
ZELLORA_SMALL_DISK="Z:$(echo "$run/disk" | tr / '\\')" \
    "$winerun" --wineprefix "$prefix" "$tests" --gtest_filter='*/Win32Situation.EndsAsExpected/*SmallDisk*' \
    | tee "$run/output"
grep -q '^\[  PASSED  \]' "$run/output"
if grep -q '^\[  SKIPPED \]' "$run/output"; then
    echo "smalldisk.sh: rows skipped although the small disk is there"
    exit 1
fi
