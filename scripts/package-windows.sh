#!/bin/bash
# Cross-builds the 64-bit Windows program on Debian 12, runs its tests under Wine and
# makes its installer and zip:
#
#   build-windows/zellora-<version>-setup.exe   installs for all users (silently with /S)
#   build-windows/zellora-<version>-win64.zip   the same folder Zellora/ to run from anywhere
#
# Installs what is missing (scripts/install-deps.sh windows), builds the third-party
# libraries once into a cache outside the clone (scripts/windows/thirdparty.sh), then
# builds Zellora and its tests with the windows preset into build-windows/, runs the tests
# through CTest under Wine, stages the installed folder, checks that it brings every DLL it
# needs, packs it, and installs, uses and removes the installer under Wine
# (tests/windows/installer.sh).
# Each Wine run uses a fresh prefix of its own and a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-windows
jobs=${ZELLORA_WIN_JOBS:-$(nproc)}

./scripts/install-deps.sh windows
ZELLORA_THIRDPARTY_PREFIX=$(scripts/windows/thirdparty.sh)
export ZELLORA_THIRDPARTY_PREFIX

cmake --preset windows
nice cmake --build --preset windows -j "$jobs"

# The tests under Wine with a fresh prefix and a private X server; the Wine server is
# started detached, so that CTest does not wait for it (scripts/windows/wine-run.sh).
. tests/xserver.sh
work=$(mktemp -d)
cleanup() {
    if [ -n "${xserver_pid:-}" ]; then
        scripts/windows/wine-run.sh --stop-server
    fi
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT
start_xserver
export ZELLORA_WINEPREFIX=$work/wine
scripts/windows/wine-run.sh --start-server
# Wine itself now and then crashes a test program before the test's first line (seen once
# in about 660 test runs: a segmentation fault, the same test passing when run again), so
# the windows test preset runs a test that fails once more; one that fails again is a
# failure.
ctest --preset windows -j "$jobs"
cleanup
trap - EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/stage/Zellora
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage"
find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded
scripts/windows/check-dlls.sh "$stage"

zip=$build/zellora-$version-win64.zip
rm -f "$zip"
(cd "$build/stage" && zip -q -r -9 -X "$zip" Zellora)

# The installer's file list: each folder, then its files; deleted in reverse, folders
# after their files, so that the uninstaller takes away exactly what it put there.
list=$build/stage/files.nsh
(
    cd "$stage"
    export LC_ALL=C
    if find . | grep -q '["$]'; then
        echo "package-windows: a file name with \" or \$ cannot go into the installer" >&2
        exit 1
    fi
    echo '!macro InstallFiles'
    find . -type d | sort | while read -r dir; do
        echo "    SetOutPath \"\$INSTDIR$(echo "${dir#.}" | tr / '\\')\""
        find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
            echo "    File \"$stage/${file#./}\""
        done
    done
    echo '!macroend'
    echo '!macro DeleteFiles'
    find . -type f | sort | while read -r file; do
        echo "    Delete \"\$INSTDIR\\$(echo "${file#./}" | tr / '\\')\""
    done
    find . -mindepth 1 -type d | sort -r | while read -r dir; do
        echo "    RMDir \"\$INSTDIR\\$(echo "${dir#./}" | tr / '\\')\""
    done
    echo '!macroend'
) >"$list"
setup=$build/zellora-$version-setup.exe
makensis -V2 -DFILES="$list" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DOUTFILE="$setup" \
    "$build/desktop/windows/zellora.nsi"

tests/windows/installer.sh "$setup" "$zip" "$build"
ls -l "$setup" "$zip"
