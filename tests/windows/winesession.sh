# Sourced by the tests of the Windows packages: a work folder, a private X server and a
# fresh Wine prefix in that folder (tests/xserver.sh), all gone when the script ends. Wine
# runs without the build's WINEPATH, so a DLL missing from an installed folder makes the
# program fail.
#
# Sets work, DISPLAY, WINEPREFIX, wine64; defines fail (with a screenshot into $shots
# when the script set it), new_wineprefix and winpath.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/xserver.sh"
work=$(mktemp -d)
export LC_ALL=C.UTF-8

cleanup() {
    stop_wine
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -z "${shots:-}" ] || import -window root "$shots/installer-failure.png" 2>/dev/null || true
    exit 1
}

start_xserver || fail "Xvfb did not start"

# new_wineprefix NAME: stops the Wine of the prefix before, if any, and starts a new
# prefix $work/NAME with Wine's fonts and its server started detached.
new_wineprefix() {
    stop_wine
    start_wine "$work/$1"
}

# winpath PATH: the Windows name of a Linux path (Z: is the root of the file system).
winpath() {
    local path
    path=$(realpath "$1")
    echo "Z:${path//\//\\}"
}
