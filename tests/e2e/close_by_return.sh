#!/bin/sh
# The focus starts on "Schließen", so Return ends the program at once.
. "$(dirname "$0")/xsession.sh"

start_zellora "$workdir"
pid=$(xdotool getwindowpid "$(xdotool search --onlyvisible --name '^50x50 Zellora$' | head -n 1)")
[ -n "$pid" ] || fail "the window names no process"
xdotool key Return
# Ended, or ended and not yet reaped by this shell.
ended() {
    state=$(ps -o stat= -p "$pid") || return 0
    case $state in Z*) return 0 ;; esac
    return 1
}
for _ in $(seq 50); do
    ended && break
    sleep 0.1
done
ended || fail "Return on Schließen did not end the program"
echo "ok"
