#!/bin/sh
# The real program in a real window: a click on a cell paints it black.
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/geometry.sh"

start_zellora "$workdir"
[ "$(pixel $(cell_centre 0 0))" = "#FFFFFF" ] || fail "cell 0 is not white at start"
xdotool mousemove $(cell_centre 0 0) click 1
await_pixel $(cell_centre 0 0) "#000000" || fail "cell 0 was not painted black"
[ "$(pixel $(cell_centre 0 1))" = "#FFFFFF" ] || fail "cell 1 changed as well"
echo "ok"
