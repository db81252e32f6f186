#!/bin/sh
# Start-up of Zellora against the floor program (a bare main window of the same size and
# menus): time from launch to the first painted window, and peak memory once the window
# is up. Both run on a private Xvfb, from the templates folder as the program normally
# runs, alternately and in alternating order so that the machine's noise hits both alike.
# The CPU time both had used by their first paint is shown beside: it hardly depends on
# the load of the machine, so it tells a real difference from noise.
#
# Usage: bench/startup.sh [BUILD_DIR] [RUNS] [DISPLAY_NUMBER]   (defaults: build 20 91)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/alternate.sh"
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}
display_number=${3:-91}
settle_ms=500

firstpaint=$build/bench/firstpaint
floor=$build/bench/zellora_floor
zellora=$build/ui/app/zellora
for f in "$firstpaint" "$floor" "$zellora"; do
    [ -x "$f" ] || { echo "missing $f: build the targets firstpaint, zellora_floor and zellora" >&2; exit 2; }
done
if [ -e "/tmp/.X$display_number-lock" ]; then
    echo "display :$display_number is taken; give another number" >&2
    exit 2
fi

results=$(mktemp -d)
export XDG_RUNTIME_DIR="$results/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export DISPLAY=:$display_number
Xvfb "$DISPLAY" -noreset -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$results"' EXIT
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done

run_floor() { "$firstpaint" "Zellora floor" $settle_ms "$floor" >>"$results/floor"; }
run_zellora() { "$firstpaint" "50x50 Zellora" $settle_ms "$zellora" >>"$results/zellora"; }

cd "$root/templates"
run_alternately "$runs"
echo "medians of $runs runs each"
print_comparison "$results/floor" "$results/zellora" "   (targets: 1.15, 1.20, none)"
