#!/bin/sh
# Resident memory of Zellora after each of the five maps has been shown once, against the
# floor program (a bare main window of the same size and menus) once its window is up.
# Both run on a private Xvfb, from the templates folder, alternately and in alternating
# order, and get the same keys: in Zellora they do what a user would, Tab twice from the
# close button to the region selector, then the Down key five times, which shows the
# world, Europe, Germany, Saxony and Flöha in turn; after each key the script waits for
# the repaint. SCREEN and DPI set the X server's screen and the Xft.dpi its resources ask
# for; at 3840x2160 and 192 both programs run at 200 %, and Zellora shows its maps from the
# double-size pictures. Exits with 1 when the ratio is over its limit (1.20 at 100 %, 1.40
# at 200 %).
#
# Usage: bench/mapmemory.sh [BUILD_DIR] [RUNS] [SCREEN DPI]   (defaults: build 5 1600x1200 96)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/alternate.sh"
. "$root/tests/xserver.sh"
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
screen=${3:-1600x1200}
dpi=${4:-96}
settle=0.5

floor=$build/bench/zellora_floor
zellora=$build/ui/start/zellora
for f in "$floor" "$zellora"; do
    [ -x "$f" ] || { echo "missing $f: build the targets zellora_floor and zellora" >&2; exit 2; }
done

results=$(mktemp -d)
export XDG_RUNTIME_DIR="$results/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
program_pid=
trap '[ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null; stop_xserver; rm -rf "$results"' EXIT
start_xserver "$screen"
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
export QT_QPA_PLATFORM=xcb
# The scale comes from the screen and its resources alone.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY \
    QT_USE_PHYSICAL_DPI QT_FONT_DPI

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# start PROGRAM TITLE: starts the program and waits for its window.
start() {
    "$1" &
    program_pid=$!
    window=$(await_window "^$2\$" "$program_pid")
    xdotool windowfocus --sync "$window"
    sleep $settle
}
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# The keys that show the five maps in Zellora; the floor program gets them as well.
show_five_maps() {
    xdotool key Tab Tab
    for _ in 1 2 3 4 5; do
        xdotool key Down
        sleep $settle
    done
}
run_floor() {
    start "$floor" "Zellora floor"
    show_five_maps
    rss_kb "$program_pid" >>"$results/floor"
    stop
}
run_zellora() {
    start "$zellora" "50x50 Zellora"
    start_kb=$(rss_kb "$program_pid")
    show_five_maps
    echo "$start_kb $(rss_kb "$program_pid")" >>"$results/zellora"
    stop
}

cd "$root/templates"
run_alternately "$runs"
floor_kb=$(median "$results/floor" 1)
start_kb=$(median "$results/zellora" 1)
maps_kb=$(median "$results/zellora" 2)

echo "resident memory, medians of $runs runs each, $screen screen at Xft.dpi $dpi"
printf '%-30s %10s kB\n' "floor, same keys" "$floor_kb"
printf '%-30s %10s kB\n' "zellora, window up" "$start_kb"
printf '%-30s %10s kB\n' "zellora, five maps shown" "$maps_kb"
printf '%-30s %10s kB\n' "floor, quartiles" "$(quartiles "$results/floor" 1)"
printf '%-30s %10s kB\n' "five maps shown, quartiles" "$(quartiles "$results/zellora" 2)"
# The limits at 100 % and at 200 %.
case $dpi in
    96) limit=1.20 ;;
    192) limit=1.40 ;;
    *) limit= ;;
esac
awk -v a="$maps_kb" -v b="$floor_kb" -v l="$limit" 'BEGIN {
    printf "%-30s %10.3f%s\n", "ratio five maps / floor", a / b, l == "" ? "" : "    (limit " l ")"
    exit l != "" && a > l * b
}'
