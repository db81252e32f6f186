#!/bin/sh
# With "ziehend Zeichnen" checked, a right-button drag that starts on the frame of "Karte",
# outside the map area, paints every cell the pointer passes: the right button captures
# nothing.
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/geometry.sh"

start_zellora "$workdir"
# From the close button, where the focus starts, to "ziehend Zeichnen".
xdotool key Tab Tab Tab space
xdotool mousemove $((map_left - 16)) $((map_top + 70))
xdotool mousedown 3
# Each cell is painted before the pointer goes on, so no move is merged into the next.
for column in 0 1 2 3; do
    xdotool mousemove $(cell_centre 5 $column)
    await_pixel $(cell_centre 5 $column) "#000000" || fail "cell 5,$column was not painted"
done
xdotool mouseup 3
[ "$(pixel $(cell_centre 6 0))" = "#FFFFFF" ] || fail "a cell the pointer did not pass was painted"
echo "ok"
