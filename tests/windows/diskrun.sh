# Sourced by the scripts that run rows of a Windows test program under Wine on a disk of
# their own (tests/mapfile/win32/smalldisk.sh, tests/launcher/win32/readonlydisk.sh). A
# Windows program cannot mount a disk, and Wine's files are opened by its wineserver, so
# such a script runs in a mount namespace of its own, with a Wine prefix made for the run
# whose server starts inside it.
#
# The script defines unmount_disk, which undoes its mounts when it ends.

# in_mount_namespace "$0" WINE-RUN TESTS.EXE: sets winerun (scripts/windows/wine-run.sh)
# and tests (the program), and runs the script again in a private mount namespace (and,
# without root, a user namespace in which it is root); exits 77 (skipped) where there is
# none. Returns at once inside it.
in_mount_namespace() {
    [ $# -eq 3 ] || { echo "usage: $(basename "$1") WINE-RUN TESTS.EXE" >&2; exit 2; }
    winerun=$2
    tests=$3
    [ -z "${ZELLORA_DISK_NAMESPACE:-}" ] || return 0
    options="--mount --propagation private"
    [ "$(id -u)" = 0 ] || options="$options --map-root-user"
    # shellcheck disable=SC2086 # the options are words
    if ! unshare $options true 2>/dev/null; then
        echo "$(basename "$1"): no private mount namespace here (unshare $options fails)"
        exit 77
    fi
    # shellcheck disable=SC2086
    ZELLORA_DISK_NAMESPACE=1 exec unshare $options "$@"
}

# start_run: the folder $run with the Wine prefix $prefix, whose server is started (the
# first start makes the prefix, some seconds); all of it goes when the script ends.
start_run() {
    run=$(mktemp -d /tmp/zellora-disk-XXXXXX)
    prefix=$run/wine
    mkdir "$prefix"
    trap end_run EXIT
    "$winerun" --wineprefix "$prefix" --start-server
}

end_run() {
    "$winerun" --wineprefix "$prefix" --stop-server
    unmount_disk
    rm -rf "$run"
}

# run_rows FILTER: runs the rows of the program that the GoogleTest filter names, and fails
# unless every one of them ran and passed.
run_rows() {
    status=0
    "$winerun" --wineprefix "$prefix" "$tests" --gtest_filter="$1" >"$run/output" 2>&1 || status=$?
    cat "$run/output"
    # GoogleTest writes a PASSED line for the rows that passed also when others failed.
    [ "$status" = 0 ] || { echo "rows failed (status $status)"; exit 1; }
    grep -q '^\[  PASSED  \]' "$run/output"
    if grep -q '^\[  SKIPPED \]' "$run/output"; then
        echo "rows skipped although their disk is there"
        exit 1
    fi
}
