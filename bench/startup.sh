#!/bin/sh
# Start-up of Zellora against the floor program (a bare main window of the same size and
# menus): time from launch to the first painted window, and peak memory once the window
# is up. Both run on a private Xvfb, from the templates folder as the program normally
# runs, alternately and in alternating order so that the machine's noise hits both alike.
# The CPU time both had used by their first paint is shown beside: it hardly depends on
# the load of the machine, so it tells a real difference from noise. Below each median
# its quartiles, the spread of the middle half of the runs. Exits with 1 when a ratio
# is over its limit.
#
# With --wayland both run on a headless Weston instead (one for the whole set of runs,
# started by tests/wayland/weston-session.sh as for the Wayland tests, with what Qt needs
# there; exits with 77 when Mesa's software driver is missing), timed by
# firstpaint_wayland to the first commit of the titled window with a buffer; the 4th
# column is then the window's first commit, its request to be shown.
#
# With BEFORE, the program of another build, that one runs in the same turns too, the two
# programs in alternating order, and its medians are shown first: before and after in one
# run against the same floor. The limits are checked for BUILD_DIR's program only.
#
# Usage: bench/startup.sh [--wayland] [BUILD_DIR] [RUNS] [BEFORE]   (defaults: build 20)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
wayland=
if [ "${1:-}" = --wayland ]; then
    wayland=1
    shift
fi
build=$(cd "${1:-build}" && pwd)
runs=${2:-20}
before=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
settle_ms=500

firstpaint=$build/bench/firstpaint${wayland:+_wayland}
floor=$build/bench/zellora_floor
zellora=$build/ui/start/zellora
for f in "$firstpaint" "$floor" "$zellora" ${before:+"$before"}; do
    [ -x "$f" ] || { echo "missing $f: build the targets $(basename "$firstpaint"), zellora_floor and zellora" >&2; exit 2; }
done
if [ -n "$wayland" ] && [ -z "${ZELLORA_BENCH_WESTON:-}" ]; then
    exec env ZELLORA_BENCH_WESTON=1 "$root/tests/wayland/weston-session.sh" "$0" --wayland "$build" "$runs" ${before:+"$before"}
fi
. "$root/bench/alternate.sh"

results=$(mktemp -d)
if [ -n "$wayland" ]; then
    trap 'rm -rf "$results"' EXIT
    where="on Wayland (Weston $(weston --version | cut -d' ' -f2))"
else
    . "$root/tests/xserver.sh"
    export XDG_RUNTIME_DIR="$results/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    trap 'stop_xserver; rm -rf "$results"' EXIT
    start_xserver
    where="under X11"
fi

run_floor() { "$firstpaint" "Zellora floor" $settle_ms "$floor" >>"$results/floor"; }
run_program() { "$firstpaint" "50x50 Zellora" $settle_ms "$1" >>"$results/$2"; }
turn=0
run_zellora() {
    turn=$((turn + 1))
    if [ -z "$before" ]; then
        run_program "$zellora" zellora
    elif [ $((turn % 2)) -eq 0 ]; then
        run_program "$zellora" zellora; run_program "$before" before
    else
        run_program "$before" before; run_program "$zellora" zellora
    fi
}

cd "$root/templates"
run_alternately "$runs"
echo "medians of $runs runs each, $where"
if [ -n "$before" ]; then
    echo "before: $before"
    print_comparison "$results/floor" "$results/before"
    echo "after: $zellora"
fi
print_comparison "$results/floor" "$results/zellora" "   (limits: 1.05, 1.10, none, none)"
check_startup_limits "$results/floor" "$results/zellora"
