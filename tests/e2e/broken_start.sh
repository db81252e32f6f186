#!/bin/sh
# The real program's start, built with its map pictures taken out: the error box says
# why, and once it is closed the program ends with status 1.
. "$(dirname "$0")/xsession.sh"

(cd "$workdir" && exec env QT_QPA_PLATFORM=xcb "$program" 2>"$workdir/stderr") &
zellora_pid=$!
found=$(await_window '^zellora_broken_start$' "$zellora_pid") || fail "no error box"
xdotool windowfocus --sync "$found" 2>/dev/null || true
xdotool key Return
status=0
wait "$zellora_pid" || status=$?
zellora_pid=
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -q 'Kartenbild fehlt oder ist gepackt: europa' "$workdir/stderr" || fail "no reason given: $(cat "$workdir/stderr")"
echo "ok"
