#!/bin/sh
# Painting of the Windows program under Wine, two builds against each other: each build's
# bench/mappaint beside a copy of its staged installed folder (its own DLLs, qt.conf and
# style plugin) with the offscreen platform and Qt Test from the Qt it was built with, one
# Wine prefix whose server runs throughout, alternately and in alternating order, after
# one unmeasured run of each. Prints each run's median (ms per paint of the map area) and
# the median of those medians.
#
# Usage: bench/mappaint-wine.sh BEFORE_BUILD AFTER_BUILD [RUNS] [SCREEN]
#        (BUILDs from scripts/package-windows.sh; RUNS 10; SCREEN a file of
#        tests/ui/screens/, 1366x768-96dpi.json)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/alternate.sh"
. "$root/tests/xserver.sh"
runs=${3:-10}
screen=$root/tests/ui/screens/${4:-1366x768-96dpi.json}
rounds=30
[ $# -ge 2 ] && [ -f "$screen" ] || { echo "usage: mappaint-wine.sh BEFORE_BUILD AFTER_BUILD [RUNS] [SCREEN]" >&2; exit 2; }

results=$(mktemp -d)
trap 'stop_wine; stop_xserver; rm -rf "$results"' EXIT
for side in before after; do
    if [ $side = before ]; then build=$1; else build=$2; fi
    qt=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$build/CMakeCache.txt")
    for f in "$build/stage/Zellora/zellora.exe" "$build/mappaint.exe" "$qt/bin/Qt6Test.dll" \
        "$qt/plugins/platforms/qoffscreen.dll"; do
        [ -f "$f" ] || { echo "missing $f: run scripts/package-windows.sh in $build" >&2; exit 2; }
    done
    cp -r "$build/stage/Zellora" "$results/$side"
    cp "$build/mappaint.exe" "$qt/bin/Qt6Test.dll" "$results/$side/"
    cp "$qt/plugins/platforms/qoffscreen.dll" "$results/$side/plugins/platforms/"
    cp "$screen" "$results/$side/screen.json"
done
start_xserver
start_wine "$results/wine"

# Wine hands QT_* variables to Windows programs only as WINEQT_* (scripts/windows/wine-run.sh);
# the screen's file is named relative to the folder, as a drive's colon would end the value.
export WINEQT_QPA_PLATFORM=offscreen:configfile=screen.json WINEQT_FORCE_STDERR_LOGGING=1
paint() {
    (cd "$results/$1" && "$wine64" mappaint.exe $rounds 2>/dev/null) \
        | sed -n 's/.* median \([0-9.]*\) ms.*/\1/p' >>"$results/$1.times"
}
run_floor() { paint before; }
run_zellora() { paint after; }

run_alternately 1
rm -f "$results/before.times" "$results/after.times"
run_alternately "$runs"
for side in before after; do
    echo "$side: $(tr '\n' ' ' <"$results/$side.times")(median $(median "$results/$side.times" 1) ms)"
done
