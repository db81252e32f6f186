# Sourced by the tests of the Windows packages: a work folder, a private X server and a
# fresh Wine prefix in that folder, all gone when the script ends. Wine runs without the
# build's WINEPATH, so a DLL missing from an installed folder makes the program fail.
#
# Sets work, DISPLAY, WINEPREFIX, wine64; defines fail (with a screenshot into $shots
# when the script set it), new_wineprefix and winpath.
set -euo pipefail
winerun=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../scripts/windows/wine-run.sh")
work=$(mktemp -d)
unset WINEPATH WINESERVER WINELOADER WINEDLLPATH ZELLORA_WINEPREFIX
export LC_ALL=C.UTF-8
export WINEARCH=win64 WINEDEBUG=-all
# No menu entries on the Linux desktop, no questions about Mono and Gecko.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
wine64=/usr/lib/wine/wine64

xvfb_pid=""
cleanup() {
    [ -z "${WINEPREFIX:-}" ] || "$winerun" --stop-server
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -z "${shots:-}" ] || import -window root "$shots/installer-failure.png" 2>/dev/null || true
    exit 1
}

Xvfb -displayfd 3 -noreset -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
# A loaded machine may take its time; the display file is written once clients are taken.
deadline=$((SECONDS + 60))
until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start"
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

# new_wineprefix NAME: stops the Wine of the prefix before, if any, and starts a new
# prefix $work/NAME with Wine's fonts and its server started detached.
new_wineprefix() {
    [ -z "${WINEPREFIX:-}" ] || "$winerun" --stop-server
    export WINEPREFIX=$work/$1
    "$winerun" --start-server
}

# winpath PATH: the Windows name of a Linux path (Z: is the root of the file system).
winpath() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}
