#!/bin/sh
# The focus starts on "Schließen", so Return ends the program at once.
. "$(dirname "$0")/xsession.sh"

start_zellora "$workdir"
pid=$(xdotool getwindowpid "$(xdotool search --onlyvisible --name '^50x50 Zellora$' | head -n 1)")
[ -n "$pid" ] || fail "the window names no process"
xdotool key Return
ended() { ! running "$pid"; }
await "end of the program" ended || fail "Return on Schließen did not end the program"
echo "ok"
