#!/bin/sh
# Runs an arm64 Linux program on this x86-64 machine under qemu-user, against the
# libraries, Qt plugins, translations and fonts of an arm64 Debian root: the
# CMAKE_CROSSCOMPILING_EMULATOR of the arm64 build, and the way to start the cross-built
# program or its tests by hand. Needs no binfmt registration and no root: qemu is called
# by name and looks up absolute paths in the root first (QEMU_LD_PREFIX). Not those of
# statx (qemu 7.2), by which Qt looks at its folders: Qt's plugins are named to it by
# their place in this machine.
#
# Usage: qemu-run.sh --root ROOT PROGRAM [ARGS...]   (ROOT: the build/ root of
#        scripts/arm64/root.sh). The exit status is the program's.
set -eu
[ "${1:-}" = --root ] && [ $# -ge 3 ] || { echo "usage: $0 --root ROOT PROGRAM [ARGS...]" >&2; exit 2; }
root=$2
shift 2
[ -d "$root/usr/lib/aarch64-linux-gnu" ] || { echo "qemu-run.sh: no arm64 root at $root" >&2; exit 2; }
QT_PLUGIN_PATH=$root/usr/lib/aarch64-linux-gnu/qt6/plugins QEMU_LD_PREFIX=$root exec qemu-aarch64-static "$@"
