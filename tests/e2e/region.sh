#!/bin/sh
# The real program in a real window: choosing a region by typing into the selector shows
# its map on the screen at once, and "- Leer" makes the map area white again.
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/geometry.sh"

# The selector's field, 24, 32 inside "Programmsteuerung", which lies at 0, 8 of the panel.
selector_x=$((356 + 24 + 60))
selector_y=$((110 + menu_bar_height + 8 + 32 + 10))

# The share of the pixels inside the grid (short of its edges, where the frame lies) that
# are not white on the screen, in per mille.
coloured_share() {
    import -window root -crop "740x740+$((map_left + 5))+$((map_top + 11))" -colorspace gray \
        -format '%[fx:round(1000 * (1 - mean))]' info:
}

choose_region() {
    xdotool mousemove "$selector_x" "$selector_y" click 1
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 -- "$1"
}
map_white() { [ "$(coloured_share)" -eq 0 ]; }
map_coloured() { [ "$(coloured_share)" -ge 5 ]; }

start_zellora "$workdir"
[ "$(coloured_share)" -eq 0 ] || fail "the map area is not white at start"
choose_region "- s"
await "Saxony on the screen" map_coloured || fail "Saxony did not show after typing its name"
choose_region "- l"
await "a white map area" map_white || fail "the map stayed on the screen after choosing no map"
echo "ok"
