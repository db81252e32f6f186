#!/bin/sh
# The real program read by a screen reader's means: its accessibility tree over AT-SPI,
# on a private session bus with its own accessibility bus, under a private X server.
if [ -z "${ZELLORA_PRIVATE_BUS:-}" ]; then
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    exec env ZELLORA_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/xsession.sh"

export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
# Qt otherwise joins the accessibility bus only once a screen reader says it runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_zellora "$workdir"
# Debian's own interpreter, which has the AT-SPI bindings.
/usr/bin/python3 "$(dirname "$0")/atspi_tree.py" || fail "the accessibility tree is not as a screen reader needs it"
