#!/bin/sh
# Runs the rows of the launcher's user folder table that need a read-only folder, under
# Wine. Wine run as root ignores permission bits and keeps no read-only mark on a folder,
# so the program's temporary folder is a tmpfs mounted for the run (tests/windows/
# diskrun.sh), which this script remounts read-only while a row starts the launcher and
# writable again after: inChild (tests/launcher/win32/childprocess.cpp) asks for each
# through a file in the control folder. Exits 77 (skipped) where no mount namespace can be
# had; fails when a row did not run.
#
#   readonlydisk.sh WINE-RUN LAUNCHER-TESTS.EXE
set -eu
. "$(dirname "$0")/../../windows/diskrun.sh"
in_mount_namespace "$0" "$@"

temp=
server=
unmount_disk() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    [ -z "$temp" ] || umount "$temp" 2>/dev/null || true
}
start_run
# %TEMP% of Wine 10's prefixes (Wine 8's was users/<user>/Temp).
temp=$prefix/drive_c/users/$(id -un)/AppData/Local/Temp
[ -d "$temp" ] || { echo "readonlydisk.sh: the prefix has no folder $temp"; exit 1; }
mount -t tmpfs -o size=4m tmpfs "$temp"

# A request is the file ro or rw in the control folder; the file done answers it.
control=$run/control
mkdir "$control"
serve() {
    while :; do
        for mode in ro rw; do
            if [ -e "$control/$mode" ]; then
                mount -o "remount,$mode" "$temp"
                rm "$control/$mode"
                : >"$control/done"
            fi
        done
        sleep 0.02
    done
}
serve &
server=$!

ZELLORA_READ_ONLY_CONTROL="Z:$(echo "$control" | tr / '\\')"
export ZELLORA_READ_ONLY_CONTROL
run_rows '*/UserFolderFallback.*/ReadOnly*'
