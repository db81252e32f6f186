#!/bin/sh
# Runs a command as a client of a headless Weston of its own, through Qt's Wayland
# platform: a private runtime folder, a socket name of its own, no X display to fall
# back to. The command's exit status is the script's.
set -eu
. "$(cd "$(dirname "$0")/.." && pwd)/xserver.sh"

# Qt 6.4 draws the window's title bar on Wayland only through its EGL integration, and
# that needs Mesa's software driver; without it the window has no frame, and the checks
# of the outer size would test something no user of a desktop sees.
unset LIBGL_DRIVERS_PATH MESA_LOADER_DRIVER_OVERRIDE LIBGL_ALWAYS_SOFTWARE
driver=/usr/lib/$(gcc -dumpmachine)/dri/swrast_dri.so
if [ ! -e "$driver" ]; then
    echo "SKIP: no $driver (libgl1-mesa-dri), so Qt draws no title bar on Wayland"
    exit 77
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
export WAYLAND_DISPLAY="zellora-test-$$"
export QT_QPA_PLATFORM=wayland
unset DISPLAY WAYLAND_SOCKET
# Read only by the sanitizer build. Mesa's driver, which leaks, has no frame pointers and
# is unloaded before the leak report: only the slow unwinder reaches past it to the EGL
# library that loaded it, which lsan.supp names (README.md in this folder).
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:fast_unwind_on_malloc=0"
export LSAN_OPTIONS

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1600 --height=1200 \
       --idle-time=0 --no-config --log="$runtime/weston.log" &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT

socket_made() {
    running "$weston_pid" || return 2
    [ -S "$runtime/$WAYLAND_DISPLAY" ]
}
if ! await "socket of Weston" socket_made; then
    cat "$runtime/weston.log" >&2
    echo "FAIL: Weston did not start" >&2
    exit 1
fi

"$@"
