#!/bin/sh
# The arm64 Debian package of Zellora (Debian 12 and 13 arm64, Raspberry Pi OS bookworm and
# trixie 64-bit), cross-built on this x86-64 Debian 12 machine and tested on arm64 under
# qemu-user:
#
#   1. the arm64 sysroot from the cache, made once per machine (scripts/debian-root.sh
#      bookworm arm64 sysroot): Debian 12's Qt, the oldest the package is for;
#   2. the arm64 preset (build-arm64/): configure, build, and the unit and widget tests
#      under qemu through CTest;
#   3. the Debian package, judged by lintian, installed with apt into a fresh arm64 Debian
#      12 and a fresh arm64 Debian 13 and started there from its menu entry as an ordinary
#      user on a private X server of this machine (scripts/install-test.sh); it is left as
#      build-arm64/zellora_<version>_arm64.deb. With ZELLORA_SCREENSHOT=FILE, a PNG of the
#      installed program's window is left in FILE (of the last release tried).
#
# Making the roots and step 3 need root and qemu registered with binfmt_misc (which root
# can do: scripts/arm64/binfmt.sh); without them those steps are skipped, and said so.
set -eu
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
./scripts/install-deps.sh arm64
say() { echo "package-arm64: $*"; }

can_chroot=false
[ "$(id -u)" -eq 0 ] && ./scripts/arm64/binfmt.sh && can_chroot=true
if ! sysroot=$(./scripts/debian-root.sh --dir bookworm arm64 sysroot 2>/dev/null); then
    if ! $can_chroot; then
        say "skipped: no arm64 root in the cache, and making one needs root and qemu registered with binfmt_misc"
        exit 0
    fi
    sysroot=$(./scripts/debian-root.sh bookworm arm64 sysroot)
fi
export ZELLORA_ARM64_SYSROOT="$sysroot/root"

cmake --preset arm64
cmake --build --preset arm64
ctest --preset arm64

if ! $can_chroot; then
    say "skipped: installing the package into arm64 roots needs root and qemu registered with binfmt_misc"
    exit 0
fi
./scripts/install-test.sh build-arm64
cpack -G DEB --config build-arm64/CPackConfig.cmake -B build-arm64 >/dev/null
say "built and tested: $(ls build-arm64/zellora_*_arm64.deb)"
