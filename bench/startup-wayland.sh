#!/bin/sh
# Start-up of Zellora against the floor program on a Wayland desktop, as startup.sh does
# it under X11: both on a headless Weston of their own (one for the whole set of runs,
# started by tests/wayland/weston-session.sh as for the Wayland tests, with what Qt needs
# there), from the templates folder, alternately and in alternating order.
# firstpaint_wayland times each from launch to the first commit of its titled window with
# a buffer, and reads its peak memory once the window is up; the 4th column is the
# window's first commit, its request to be shown. Below each median its quartiles. Exits
# with 1 when a ratio is over its limit, with 77 when Mesa's software driver is missing.
#
# Usage: bench/startup-wayland.sh [BUILD_DIR] [RUNS]   (defaults: build 20)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}
settle_ms=500

firstpaint=$build/bench/firstpaint_wayland
floor=$build/bench/zellora_floor
zellora=$build/ui/start/zellora
for f in "$firstpaint" "$floor" "$zellora"; do
    [ -x "$f" ] || { echo "missing $f: build the targets firstpaint_wayland, zellora_floor and zellora" >&2; exit 2; }
done
if [ -z "${ZELLORA_BENCH_WESTON:-}" ]; then
    exec env ZELLORA_BENCH_WESTON=1 "$root/tests/wayland/weston-session.sh" "$0" "$build" "$runs"
fi
. "$root/bench/alternate.sh"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

run_floor() { "$firstpaint" "Zellora floor" $settle_ms "$floor" >>"$results/floor"; }
run_zellora() { "$firstpaint" "50x50 Zellora" $settle_ms "$zellora" >>"$results/zellora"; }

cd "$root/templates"
run_alternately "$runs"
echo "medians of $runs runs each, on Wayland (Weston $(weston --version | cut -d' ' -f2))"
print_comparison "$results/floor" "$results/zellora" "   (limits: 1.05, 1.10, none, none)"
check_startup_limits "$results/floor" "$results/zellora"
