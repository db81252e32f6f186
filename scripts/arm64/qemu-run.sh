#!/bin/sh
# Runs an arm64 Linux program on this x86-64 machine under qemu-user, against the
# libraries, Qt plugins, translations and fonts of an arm64 Debian root: the
# CMAKE_CROSSCOMPILING_EMULATOR of the arm64 build, and the way to start the cross-built
# program or its tests by hand. Needs no binfmt registration and no root: qemu is called
# by name and looks up absolute paths in the root first (QEMU_LD_PREFIX). Not those of
# statx (qemu 7.2), by which Qt looks at its folders: Qt's plugins are named to it by
# their place in this machine.
#
# Usage: qemu-run.sh --root ROOT PROGRAM [ARGS...]   (ROOT: the sysroot,
#        scripts/debian-root.sh bookworm arm64 sysroot). The exit status is the program's.
set -eu
[ "${1:-}" = --root ] && [ $# -ge 3 ] || { echo "usage: $0 --root ROOT PROGRAM [ARGS...]" >&2; exit 2; }
root=$2
shift 2
[ -d "$root/usr/lib/aarch64-linux-gnu" ] || { echo "qemu-run.sh: no arm64 root at $root" >&2; exit 2; }

# use_root ROOT: the libraries and plugins qemu and Qt take.
use_root() { export QT_PLUGIN_PATH="$1/usr/lib/aarch64-linux-gnu/qt6/plugins" QEMU_LD_PREFIX="$1"; }

# Tests run by root give root up for user nobody (the random use, the writes of an
# ordinary user), and qemu goes on looking up every absolute path in the root as that
# user: in a root nobody cannot reach (the cache under /root) each lookup fails. So root
# is shown to the program, in a mount namespace of its own, at a place nobody reaches:
# /run/zellora-arm64, which only root can make (the empty folder stays). The program
# keeps this process, so its time and memory are qemu's (bench/startup-qemu.sh).
if [ "$(id -u)" -ne 0 ] || setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$root/usr/lib"; then
    use_root "$root"
    exec qemu-aarch64-static "$@"
fi
place=/run/zellora-arm64
mkdir -p -m 755 "$place"
use_root "$place"
exec unshare --mount --propagation private sh -ec 'mount --bind "$1" "$2"; shift 2; exec qemu-aarch64-static "$@"' \
    qemu-run.sh "$root" "$place" "$@"
