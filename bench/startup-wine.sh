#!/bin/sh
# Start-up of the Windows program under Wine against the floor program cross-built the
# same way (bench/floor/): time from launch to the first painted window, peak memory and
# CPU time, as bench/startup.sh measures the Linux program, with its firstpaint tool.
# Both programs run from one copy of the staged installed folder, so they load the same
# DLLs and qt.conf, with a fresh Wine prefix whose server runs throughout, on a private
# Xvfb, from that folder as the Start menu entry starts them, alternately and in alternating order, after one
# unmeasured start of each.
#
# Usage: bench/startup-wine.sh [WINDOWS_BUILD] [LINUX_BUILD] [RUNS]
#        (defaults: build-windows build 20; WINDOWS_BUILD from scripts/package-windows.sh,
#        LINUX_BUILD with the target firstpaint built)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/alternate.sh"
. "$root/tests/xserver.sh"
windows=$(cd "${1:-build-windows}" && pwd)
firstpaint=$(cd "${2:-build}" && pwd)/bench/firstpaint
runs=${3:-20}
settle_ms=500
for f in "$firstpaint" "$windows/stage/Zellora/zellora.exe" "$windows/zellora_floor.exe"; do
    [ -f "$f" ] || { echo "missing $f: run scripts/package-windows.sh and build firstpaint" >&2; exit 2; }
done

results=$(mktemp -d)
cp -r "$windows/stage/Zellora" "$results/Zellora"
cp "$windows/zellora_floor.exe" "$results/Zellora/"
trap 'stop_wine; stop_xserver; rm -rf "$results"' EXIT
start_xserver
start_wine "$results/wine"

run_floor() { "$firstpaint" "Zellora floor" $settle_ms "$wine64" "$results/Zellora/zellora_floor.exe" >>"$results/floor"; }
run_zellora() { "$firstpaint" "50x50 Zellora" $settle_ms "$wine64" "$results/Zellora/zellora.exe" >>"$results/zellora"; }

cd "$results/Zellora"
run_alternately 1
rm "$results/floor" "$results/zellora"
run_alternately "$runs"
echo "medians of $runs runs each under Wine"
print_comparison "$results/floor" "$results/zellora"
