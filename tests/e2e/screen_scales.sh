#!/bin/sh
# The real program on screens that ask for 100 %, 125 %, 150 % and 200 % (Xft.dpi 96, 120,
# 144, 192), each on its own X server: the window takes the largest scale at most that at
# which it fits the screen, and fits; a painted cell is a square of k × k device pixels,
# k = 15 × the scale rounded down; and the map of Germany lies where the factor k / 15 puts
# its picture at 100 %, its lines within one device pixel (map_lines.py).
#
# Usage: screen_scales.sh PROGRAM TEMPLATES
set -eu
here=$(dirname "$0")
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

# Every screen is tried, so that one screen's failure does not hide what the others show.
# The window is 1108 × 903 device pixels at 100 %: 1920 × 1080 holds it at 1080 / 903 only.
failed=
while read -r screen dpi scale k window; do
    "$here/scaled_screen.sh" "$1" "$2" "$screen" "$dpi" "$scale" "$k" "$window" "$shots/$dpi" </dev/null ||
        failed="$failed $screen"
done <<EOF
1600x1200 96  1        15 1108x903
1920x1080 120 1080/903 17 1325x1080
2560x1440 144 3/2      22 1662x1355
3840x2160 192 2        30 2216x1806
EOF
for dpi in 120 144 192; do
    [ -e "$shots/96.txt" ] && [ -e "$shots/$dpi.txt" ] || continue
    python3 "$here/map_lines.py" "$shots/96" "$shots/$dpi" || failed="$failed map-at-$dpi-dpi"
done
[ -z "$failed" ] || { echo "FAIL:$failed" >&2; exit 1; }
echo "ok"
