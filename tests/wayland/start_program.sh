#!/bin/sh
# The real program started on a Wayland desktop: it opens its window natively with the
# title, 1108 × 903 outside with the frame Qt draws itself there, says nothing about the
# position the desktop keeps to itself, and ends when its close button is pressed, here
# through the accessibility bus since the headless desktop has no pointer. Run it inside
# weston-session.sh.
set -eu
if [ -z "${ZELLORA_PRIVATE_BUS:-}" ]; then
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    exec env ZELLORA_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
program=$1
templates=$2

. "$(cd "$(dirname "$0")/.." && pwd)/xserver.sh"

# In the sanitizer build a leak still ends the program with the sanitizer's status, which
# fails below; the list of the suppressed leaks of Qt's libraries (lsan.supp) that it
# prints at its end is no message of the program.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
export LSAN_OPTIONS
log=$(mktemp)
(cd "$templates" && WAYLAND_DEBUG=1 exec "$program") 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The protocol trace names an object interface@id up to libwayland 1.22 (Debian 12) and
# interface#id from 1.23 on (Debian 13).
id='[@#][0-9]*'

# The first picture the window hands to the compositor: the title and the outer size have
# been sent before it.
first_picture() {
    running "$pid" || return 2
    grep -q "wl_surface$id\.attach(wl_buffer$id" "$log"
}
status=0
await "first picture of the window" first_picture || status=$?
[ "$status" -ne 2 ] || fail "the program ended: $(grep -v '^\[' "$log")"
[ "$status" -eq 0 ] || fail "the window showed no picture"

grep -q "xdg_toplevel$id\.set_title(\"50x50 Zellora\")" "$log" || fail "no window titled \"50x50 Zellora\""
buffer=$(grep -o "create_buffer(new id wl_buffer$id, 0, [0-9]*, [0-9]*" "$log" | head -n 1 | cut -d, -f3,4 | tr -d ' ')
[ "$buffer" = "1108,903" ] || fail "the first window picture is $buffer, not 1108,903"
geometry=$(grep -o 'set_window_geometry([0-9, ]*)' "$log" | tail -n 1)
[ "$geometry" = "set_window_geometry(0, 0, 1108, 903)" ] || fail "the window's outer size is $geometry"

running "$pid" || fail "the program did not keep running"
/usr/bin/python3 "$(dirname "$0")/press_button.py" "Schließen"
ended() { ! running "$pid"; }
await "end of the program after its close button" ended || fail "the close button did not end the program"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# Everything but the protocol trace is a message of the program or of Qt, from its whole run.
messages=$(grep -v '^\[' "$log" || true)
[ -z "$messages" ] || fail "unexpected messages: $messages"
echo "ok"
