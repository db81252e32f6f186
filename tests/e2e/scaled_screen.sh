#!/bin/sh
# One screen of screen_scales.sh: the program on its own X server of SCREEN device pixels
# whose resources ask for Xft.dpi DPI, where the window is expected at scale SCALE (an awk
# expression such as 1080/903), WINDOW device pixels large, with cells of K device pixels.
# Checks the window's place and one painted cell, then shows the map of Germany and leaves
# the screenshot in OUT.png and in OUT.txt the map area's top-left device pixel, K and the
# painted cell, for the comparison of the maps across scales.
#
# Usage: scaled_screen.sh PROGRAM TEMPLATES SCREEN DPI SCALE K WINDOW OUT
screen_size=$3
dpi=$4 scale=$5 k=$6 window_size=$7 out=$8
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/geometry.sh"

# round EXPRESSION: the nearest whole number to a positive awk expression.
round() { awk "BEGIN { printf \"%d\", $1 + 0.5 }"; }

# black_run STRIP: the run of black pixels through the middle of a strip one pixel thin
# (an ImageMagick crop such as 51x1+900+400) of the screenshot, as "START LENGTH" counted
# from the strip's start; the length is 0 when the middle is not black.
black_run() {
    convert "$workdir/cell.png" -crop "$1" -depth 8 txt:- | awk -F '[,:]' '
        NR > 1 { black[$1 + $2] = /#000000/; n++ }
        END {
            first = last = int(n / 2)
            if (!black[first]) { print first, 0; exit }
            while (first > 0 && black[first - 1]) first--
            while (last < n - 1 && black[last + 1]) last++
            print first, last - first + 1
        }'
}

# The resources are read when the program starts; the server keeps them, as it never resets.
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
start_zellora "$2"

# The whole window on the screen, at its stored place moved up and left only as far as it
# must to fit; without a window manager it has no frame, so its outer size is its own.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "${WIDTH}x$HEIGHT" = "$window_size" ] || fail "the window is ${WIDTH}x$HEIGHT, not $window_size"
screen_width=${screen_size%x*} screen_height=${screen_size#*x}
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] && [ $((Y + HEIGHT)) -le "$screen_height" ] ||
    fail "the window ${WIDTH}x$HEIGHT at $X,$Y leaves the $screen_size screen"
# placed STORED LAST: where a window stored at logical STORED goes when its device
# position may be at most LAST: the window lies on whole logical pixels, which Qt rounds to
# device pixels, so it goes to the last of them that fits.
placed() {
    awk "BEGIN { s = $scale; fits = ($2 + 0.5) / s; p = int(fits); if (p == fits) p--;
                 if ($1 < p) p = $1; printf \"%d\", p * s + 0.5 }"
}
left=$(placed 356 $((screen_width - WIDTH))) top=$(placed 110 $((screen_height - HEIGHT)))
[ "$X,$Y" = "$left,$top" ] || fail "the window is at $X,$Y, not at $left,$top"

# The map area's top-left device pixel, and the grid's corner k / 15 × (1, 7) from it.
area_x=$((X + $(round "$scale * $map_x"))) area_y=$((Y + $(round "$scale * $map_y")))
row=20 column=30
cell_x=$((area_x + $(round "$k / 15 * 1") + k * column))
cell_y=$((area_y + $(round "$k / 15 * 7") + k * row))
# painted_square: whether the screen shows the painted cell as a k × k square.
painted_square() {
    import -window root "$workdir/cell.png"
    across=$(black_run "$((3 * k))x1+$((cell_x - k))+$((cell_y + k / 2))")
    down=$(black_run "1x$((3 * k))+$((cell_x + k / 2))+$((cell_y - k))")
    [ "$across/$down" = "$k $k/$k $k" ]
}
xdotool mousemove $((cell_x + k / 2)) $((cell_y + k / 2)) click 1
await "painted cell" painted_square ||
    fail "cell $row,$column is no ${k}x$k square at $cell_x,$cell_y (start and length across: $across, down: $down)"

# The map area as the screen shows it, as a checksum.
map_area() {
    import -window root -crop "$(round "$scale * 753")x$(round "$scale * 757")+$area_x+$area_y" -depth 8 rgb:- | md5sum
}
# map_changed: whether the map area differs from the one in shown, which it then is.
map_changed() {
    look=$(map_area)
    [ "$look" != "$shown" ] || return 1
    shown=$look
}
# map_at_rest: whether a second look at the map area a moment later sees the same.
map_at_rest() {
    sleep 0.2
    look=$(map_area)
    [ "$look" = "$shown" ] || { shown=$look; return 1; }
}
# From the close button, where the focus starts, to the region selector, and down to the
# world, Europe and Germany, each a map of its own: each key is given once the map of the
# one before has been drawn, and the screenshot is taken once Germany's has come to rest.
xdotool key Tab Tab
shown=$(map_area)
for region in world Europe Germany; do
    xdotool key Down
    await "map of $region" map_changed || fail "the map of $region did not show"
done
await "map of Germany at rest" map_at_rest || fail "the map of Germany did not come to rest"
import -window root "$out.png"
echo "$area_x $area_y $k $row $column" >"$out.txt"
