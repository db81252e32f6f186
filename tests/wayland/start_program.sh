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

log=$(mktemp)
(cd "$templates" && WAYLAND_DEBUG=1 exec "$program") 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The first picture the window hands to the compositor.
for _ in $(seq 100); do
    grep -q 'wl_shm_pool@[0-9]*\.create_buffer' "$log" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended: $(grep -v '^\[' "$log")"
    sleep 0.1
done
sleep 1

grep -q 'xdg_toplevel@[0-9]*\.set_title("50x50 Zellora")' "$log" || fail "no window titled \"50x50 Zellora\""
buffer=$(grep -o 'create_buffer(new id wl_buffer@[0-9]*, 0, [0-9]*, [0-9]*' "$log" | head -n 1 | cut -d, -f3,4 | tr -d ' ')
[ "$buffer" = "1108,903" ] || fail "the first window picture is $buffer, not 1108,903"
geometry=$(grep -o 'set_window_geometry([0-9, ]*)' "$log" | tail -n 1)
[ "$geometry" = "set_window_geometry(0, 0, 1108, 903)" ] || fail "the window's outer size is $geometry"
# Everything but the protocol trace is a message of the program or of Qt.
messages=$(grep -v '^\[' "$log" || true)
[ -z "$messages" ] || fail "unexpected messages: $messages"
kill -0 "$pid" 2>/dev/null || fail "the program did not keep running"

/usr/bin/python3 "$(dirname "$0")/press_button.py" "Schließen"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the close button did not end the program"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok"
