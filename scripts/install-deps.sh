#!/bin/sh
# Installs the Debian packages that the named uses of Zellora need; does nothing when all
# of them are present already.
#
# Usage: install-deps.sh [build|package|test|windows|arm64|roots|sysroot]...
#   build    building the program and running it (scripts/run.sh)
#   package  that, and making its Debian package (scripts/package.sh)
#   test     everything: the tests, benchmarks and fuzz targets as well (scripts/test.sh);
#            the default
#   windows  cross-building the Windows program and its third-party libraries, testing it
#            under Wine and packing it (scripts/windows/thirdparty.sh,
#            scripts/package-windows.sh)
#   arm64    cross-building the arm64 program against an arm64 Debian root, testing it
#            and its package there under qemu (scripts/package-arm64.sh), with the
#            packages of roots
#   roots    making Debian roots of either release and architecture (scripts/debian-root.sh)
#   sysroot  inside an arm64 root: what the cross build is built against and its tests
#            load at run time
set -eu

# Debian 12 (bookworm) and Debian 13 (trixie) name two of the packages differently: the
# face is in fonts-liberation2 on 12 and in fonts-liberation on 13 (where fonts-liberation2
# is only a transitional package and its folder is gone; on 12, fonts-liberation is the
# older version 1 of the face). A release after 13 is taken to be like 13.
. /etc/os-release
case ${VERSION_CODENAME:-} in
    bookworm) font=fonts-liberation2 ;;
    *) font=fonts-liberation ;;
esac

# The compiler, Qt and libjpeg-turbo; Qt's German texts, the font the layout is made for
# and Qt's X11 and Wayland platforms, which the program loads at run time.
build="
cmake ninja-build g++ pkg-config
qt6-base-dev libgl-dev libjpeg62-turbo-dev
qt6-translations-l10n $font qt6-qpa-plugins qt6-wayland
"
# cpack's DEB generator reads the dependencies with dpkg-shlibdeps and the binaries' type
# with file.
package="dpkg-dev file"
# GoogleTest and Google Benchmark; Qt's private headers, through which the accessibility
# and touch tests reach Qt's platform interface; djpeg, the reference the picture tests
# compare with; Xvfb and the tools of the end-to-end scripts (xrdb sets the screen's
# scale, ps tells an ended program); libXdamage for the start-up benchmark;
# the validators and lintian of the install tests, and xdg-user-dir, which tells them
# where a user's documents folder is; Weston for the Wayland runs, and Mesa's software
# driver, without which Qt draws no title bar there; AT-SPI for the screen-reader test; the
# release's own clang and its libFuzzer (clang 14 on Debian 12, 19 on 13) for the fuzz
# targets.
test="
libgtest-dev libgmock-dev libbenchmark-dev qt6-base-private-dev
libjpeg-turbo-progs
xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils procps
libxdamage-dev
desktop-file-utils appstream lintian xdg-user-dirs
weston libgl1-mesa-dri
at-spi2-core python3-pyatspi dbus
clang libclang-rt-dev
"
# MinGW-w64 GCC (posix threads) and its tools; nasm for libjpeg-turbo's SIMD code; Debian's
# host Qt, whose moc, rcc and uic the cross Qt uses, and the host packages whose sources
# the third-party build takes (qt6-base, libjpeg-turbo, googletest); Wine with its fonts,
# Xvfb, xdotool and ps for the tests; Qt's German texts and the face that goes into the
# program; NSIS, zip and wixl for the packages; xdpyinfo, ImageMagick's import and unzip
# for the installer test, msitools' msiinfo for the MSI's tables.
windows="
cmake ninja-build dpkg-dev
g++-mingw-w64-x86-64-posix mingw-w64-tools nasm
qt6-base-dev qt6-base-dev-tools libjpeg62-turbo googletest
wine wine64 fonts-wine xvfb xdotool x11-utils imagemagick procps
qt6-translations-l10n $font nsis zip unzip wixl msitools
"
# debootstrap for the roots, and qemu with binfmt-support to run the programs of arm64
# roots.
roots="debootstrap qemu-user-static binfmt-support"
# The arm64 cross compiler; Debian's x86-64 moc, rcc and uic of the same Qt; dpkg-shlibdeps,
# lintian and file for the package; Xvfb, xdotool, xprop, ImageMagick and xdg-user-dir for
# the test of the installed program; libXdamage and Qt for the start-up benchmark's host
# side.
arm64="
cmake ninja-build pkg-config g++-aarch64-linux-gnu
qt6-base-dev qt6-base-dev-tools
dpkg-dev file lintian
xvfb xauth xdotool x11-utils imagemagick procps xdg-user-dirs
"
# The arm64 sysroot: Qt, libjpeg-turbo and GoogleTest to build against (and Qt's private
# headers for the accessibility and touch tests), with Qt's platforms, German texts and
# the face that the tests load.
sysroot="
g++ qt6-base-dev qt6-base-private-dev libgl-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev
qt6-qpa-plugins qt6-translations-l10n $font
"

[ $# -gt 0 ] || set -- test
packages=""
for use in "$@"; do
    case $use in
        build) packages="$packages $build" ;;
        package) packages="$packages $build $package" ;;
        test) packages="$packages $build $package $test" ;;
        windows) packages="$packages $windows" ;;
        arm64) packages="$packages $arm64 $roots" ;;
        roots) packages="$packages $roots" ;;
        sysroot) packages="$packages $sysroot" ;;
        *) echo "usage: $0 [build|package|test|windows|arm64|roots|sysroot]..." >&2; exit 2 ;;
    esac
done

# One question to dpkg for all of them: this runs before every test run, also the quick one.
installed=" $(dpkg-query -W -f='${db:Status-Abbrev}${Package}\n' $packages 2>/dev/null \
              | sed -n 's/^ii *//p' | tr '\n' ' ') "
missing=""
for p in $packages; do
    case "$installed $missing " in *" $p "*) continue ;; esac
    missing="$missing $p"
done

[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
