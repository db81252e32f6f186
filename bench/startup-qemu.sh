#!/bin/sh
# Start-up of the cross-built arm64 program under qemu-user against the floor program
# cross-built the same way (bench/floor/, in the arm64 preset's build): time from launch
# to the first painted window, peak memory and CPU time, as bench/startup.sh measures the
# Linux program, with its firstpaint tool. Both run through scripts/arm64/qemu-run.sh
# against the arm64 root's libraries, on a private Xvfb, from the templates folder,
# alternately and in alternating order, after one unmeasured start of each. Emulation
# makes the absolute figures meaningless; the ratio to the floor is the one to read.
#
# Usage: bench/startup-qemu.sh [ARM64_BUILD] [LINUX_BUILD] [RUNS]
#        (defaults: build-arm64 build 10; ARM64_BUILD from scripts/package-arm64.sh,
#        LINUX_BUILD with the target firstpaint built; ZELLORA_ARM64_SYSROOT as for the
#        arm64 preset, else the sysroot in the cache of scripts/debian-root.sh)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/alternate.sh"
. "$root/tests/xserver.sh"
arm64=$(cd "${1:-build-arm64}" && pwd)
firstpaint=$(cd "${2:-build}" && pwd)/bench/firstpaint
runs=${3:-10}
settle_ms=500
arm64_root=${ZELLORA_ARM64_SYSROOT:-$("$root/scripts/debian-root.sh" --dir bookworm arm64 sysroot)/root}
floor=$arm64/bench/zellora_floor
zellora=$arm64/ui/start/zellora
for f in "$firstpaint" "$floor" "$zellora"; do
    [ -x "$f" ] || { echo "missing $f: run scripts/package-arm64.sh and build firstpaint" >&2; exit 2; }
done
qemu_run="$root/scripts/arm64/qemu-run.sh --root $arm64_root"

results=$(mktemp -d)
export XDG_RUNTIME_DIR="$results/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
trap 'stop_xserver; rm -rf "$results"' EXIT
start_xserver

run_floor() { "$firstpaint" "Zellora floor" $settle_ms $qemu_run "$floor" >>"$results/floor"; }
run_zellora() { "$firstpaint" "50x50 Zellora" $settle_ms $qemu_run "$zellora" >>"$results/zellora"; }

cd "$root/templates"
run_alternately 1
rm "$results/floor" "$results/zellora"
run_alternately "$runs"
echo "medians of $runs runs each under qemu-user"
print_comparison "$results/floor" "$results/zellora"
