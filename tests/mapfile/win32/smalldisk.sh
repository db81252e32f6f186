#!/bin/sh
# Runs the rows of the Win32 situation table that need a full small disk, under Wine, on a
# 64 KiB tmpfs mounted for the run (tests/windows/diskrun.sh). Exits 77 (skipped) where no
# mount namespace can be had; fails when a row did not run.
#
#   smalldisk.sh WINE-RUN MAPFILE-TESTS.EXE
set -eu
. "$(dirname "$0")/../../windows/diskrun.sh"
in_mount_namespace "$0" "$@"

unmount_disk() {
    umount "$run/disk" 2>/dev/null || true
}
start_run
mkdir "$run/disk"
mount -t tmpfs -o size=64k,nr_inodes=64 tmpfs "$run/disk"

ZELLORA_SMALL_DISK="Z:$(echo "$run/disk" | tr / '\\')"
export ZELLORA_SMALL_DISK
run_rows '*/Win32Situation.EndsAsExpected/*SmallDisk*'
