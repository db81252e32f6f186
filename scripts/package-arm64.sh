#!/bin/sh
# The arm64 Debian package of Zellora (Raspberry Pi OS bookworm 64-bit, Debian 12 arm64),
# cross-built on this x86-64 Debian 12 machine and tested on arm64 under qemu-user:
#
#   1. the arm64 roots from the cache, made once per machine (scripts/arm64/root.sh);
#   2. the arm64 preset (build-arm64/): configure, build, and the unit and widget tests
#      under qemu through CTest;
#   3. the Debian package, judged by lintian, installed with apt into a fresh copy of the
#      minimal arm64 root and started there from its menu entry as an ordinary user on a
#      private X server of this machine (tests/install/package.sh with the root); it is
#      left as build-arm64/zellora_<version>_arm64.deb. With ZELLORA_SCREENSHOT=FILE, a
#      PNG of the installed program's window there is left in FILE.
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
if ! ZELLORA_ARM64_ROOT=$(./scripts/arm64/root.sh --dir 2>/dev/null); then
    if ! $can_chroot; then
        say "skipped: no arm64 root in the cache, and making one needs root and qemu registered with binfmt_misc"
        exit 0
    fi
    ZELLORA_ARM64_ROOT=$(./scripts/arm64/root.sh)
fi
export ZELLORA_ARM64_ROOT

cmake --preset arm64
cmake --build --preset arm64
ctest --preset arm64

if ! $can_chroot; then
    say "skipped: installing the package into an arm64 root needs root and qemu registered with binfmt_misc"
    exit 0
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build-arm64/CPackConfig.cmake)
id=$(sed -n 's/^set(ZELLORA_APP_ID \(.*\))$/\1/p' CMakeLists.txt)

# A fresh arm64 system: a copy of the minimal root, its package lists brought up to date,
# with the mounts a running system has and the X server's sockets of this machine.
system=$(mktemp -d "${TMPDIR:-/tmp}/zellora-arm64-system.XXXXXX")
release_system() {
    for mount in tmp/.X11-unix dev proc; do
        ! mountpoint -q "$system/$mount" || umount -R "$system/$mount" || umount -lR "$system/$mount"
    done
    # Never into a mount that is still there (/dev of this machine).
    if findmnt -rn -o TARGET | grep -q "^$system/"; then
        say "mounts left under $system: not removed" >&2
    else
        rm -rf --one-file-system "$system"
    fi
}
trap release_system EXIT
trap 'exit 1' HUP INT TERM
cp -a "$ZELLORA_ARM64_ROOT/base/." "$system/"
mount -t proc proc "$system/proc"
mount --rbind /dev "$system/dev"
mount --make-rslave "$system/dev"
mkdir -p /tmp/.X11-unix "$system/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
cp /etc/resolv.conf "$system/etc/resolv.conf"
chroot "$system" apt-get -q update >/dev/null
tests/install/package.sh "$PWD/build-arm64" Release OFF "$id" "$version" "$system"
cpack -G DEB --config build-arm64/CPackConfig.cmake -B build-arm64 >/dev/null
say "built and tested: build-arm64/zellora_${version}_arm64.deb"
