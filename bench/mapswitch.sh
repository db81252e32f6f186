#!/bin/sh
# Map switches from the region selector to the painted map (bench/mapswitch.cpp), on Qt's
# offscreen platform at 100 % and at 200 %, each against its limit: 16 ms at 100 % and
# 33 ms at 200 %, one frame at 60 and at 30 frames a second. A cross build's program runs
# under the emulator its CMake cache names, as its tests do (the arm64 build under qemu:
# scripts/arm64/qemu-run.sh); emulated, the times are only reported, against no limit.
#
# Usage: bench/mapswitch.sh [BUILD_DIR] [ROUNDS]   (defaults: build 20)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
rounds=${2:-20}
mapswitch=$build/bench/mapswitch
[ -x "$mapswitch" ] || { echo "missing $mapswitch: build the target mapswitch" >&2; exit 2; }
# The emulator and its arguments as CMake keeps them, a list separated by semicolons
# (their paths without spaces).
emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt" | tr ';' ' ')

# The scale comes from the screen files alone.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY \
    QT_USE_PHYSICAL_DPI QT_FONT_DPI
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
export XDG_RUNTIME_DIR="$results/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# run SCREEN LIMIT_MS: one scale; the offscreen platform's notice for every window is left out.
run() {
    run_status=0
    limit=$2
    [ -z "$emulator" ] || limit=
    QT_QPA_PLATFORM="offscreen:configfile=$root/tests/ui/screens/$1.json" $emulator "$mapswitch" "$rounds" $limit \
        2>"$results/stderr" || run_status=$?
    grep -v 'does not support propagateSizeHints' "$results/stderr" >&2 || true
    return $run_status
}

status=0
cd "$root/templates"
run 1600x1200-96dpi 16 || status=1
run 3840x2160-192dpi 33 || status=1
exit $status
