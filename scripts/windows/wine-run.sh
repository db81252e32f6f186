#!/bin/bash
# Runs a 64-bit Windows program under Wine: the CMAKE_CROSSCOMPILING_EMULATOR of the
# Windows build, and the way to start the cross-built program or its tests by hand.
#
#   ZELLORA_WINEPREFIX=/tmp/zellora-wine scripts/windows/wine-run.sh PROGRAM.exe [ARGS...]
#   scripts/windows/wine-run.sh --wineprefix /tmp/zellora-wine PROGRAM.exe [ARGS...]
#
# The Wine prefix is never ~/.wine implicitly: it comes from --wineprefix,
# ZELLORA_WINEPREFIX or WINEPREFIX (in that order) and is created by Wine on first use (that first start takes
# some seconds). The DLLs are found through WINEPATH: the MinGW runtime (libstdc++,
# libgcc_s_seh, libwinpthread) and the cross Qt's bin/ (Qt finds its plugins itself, in
# the prefix's plugins/ beside bin/; libjpeg is static).
# The folder of the MinGW runtime is the one the compiler names (as the install rules ask
# it too). The third-party prefix comes from ZELLORA_THIRDPARTY_PREFIX or, when unset, from
# `thirdparty.sh --dir` (about 0.2 s more per start: set it for long test runs).
#
# The exit code is the program's. Traps:
#   - a DLL that cannot be found makes Wine exit with 53 and no message (WINEDEBUG=-all);
#     run with ZELLORA_WINEDEBUG=err+module to see which;
#   - Qt Test (plain text) and qDebug write to the Windows debug log unless
#     QT_FORCE_STDERR_LOGGING=1, which this script sets and passes as WINEQT_... (Wine
#     drops QT_* variables; `-o -,txt` alone does not help: stdout is the debug log then);
#   - the first Wine process of a prefix started without DISPLAY reports a 1024x768 screen
#     until its wineserver restarts: start the server with DISPLAY set;
#   - CTest waits until every process holding a test's output pipe has ended, which
#     wineserver and Wine's services do: `wine-run.sh --start-server` before CTest starts
#     them detached, and `wine-run.sh --stop-server` afterwards stops them;
#   - a prefix made by Wine itself lacks Wine's fonts: make new prefixes with
#     `wine-run.sh --start-server`, which puts them in.
#
# ZELLORA_WINDOWS_VERSION=win10 or win11 makes `--start-server` set the Windows version
# that Wine reports in the prefix (Wine 10 makes a prefix as Windows 10). As Windows 11 it
# also sets the accent colour that Windows 11 keeps in HKCU\Software\Microsoft\Windows\DWM
# and Wine does not: Qt's windows11 style reads it there, and without one draws the check
# boxes' ticked box black.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = "--wineprefix" ]; then
    [ $# -ge 2 ] || { echo "wine-run.sh: --wineprefix needs a folder" >&2; exit 2; }
    export WINEPREFIX="$2"
    shift 2
elif [ -n "${ZELLORA_WINEPREFIX:-}" ]; then
    export WINEPREFIX="$ZELLORA_WINEPREFIX"
elif [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run.sh: set ZELLORA_WINEPREFIX (or WINEPREFIX, or pass --wineprefix DIR)" >&2
    exit 2
fi
case "$WINEPREFIX" in
    /*) ;;
    *) WINEPREFIX="$PWD/$WINEPREFIX" ;;
esac
mkdir -p "$(dirname "$WINEPREFIX")"

export WINEDEBUG="${ZELLORA_WINEDEBUG:--all}"
export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEARCH=win64

# Wine 8 does not hand variables named QT_* (nor PATH, HOME, TEMP, TMP, VK_*) to Windows
# programs; it hands over WINE<name> as <name> instead. So QT_QPA_PLATFORM, QT_SCALE_FACTOR
# etc. set here reach the program as WINEQT_*. QT_FORCE_STDERR_LOGGING=1 (the default
# here) sends qDebug/qWarning to stderr and Qt Test's plain-text output to stdout instead
# of the Windows debug log, which nobody reads under Wine.
export QT_FORCE_STDERR_LOGGING="${QT_FORCE_STDERR_LOGGING:-1}"
for name in $(compgen -e); do
    case "$name" in
        QT_*) export "WINE$name=${!name}" ;;
    esac
done

prefix="${ZELLORA_THIRDPARTY_PREFIX:-}"
if [ -z "$prefix" ]; then
    prefix=$("$here/thirdparty.sh" --dir 2>/dev/null) || prefix=""
fi

# WINEPATH takes Windows paths separated by ';'. Z: is the root of the Unix file system.
winpath() { echo "Z:${1//\//\\}"; }
dirs=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
      "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")
[ -n "$prefix" ] && dirs=("$prefix/bin" "${dirs[@]}")
wp=""
for d in "${dirs[@]}"; do wp="$wp${wp:+;}$(winpath "$d")"; done
export WINEPATH="$wp${WINEPATH:+;$WINEPATH}"
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver

case "${1:-}" in
    --start-server)
        [ -n "${DISPLAY:-}" ] || echo "wine-run.sh: no DISPLAY: this server's windows get a 1024x768 screen" >&2
        # Persistent server and a first process (which starts Wine's services) that hold
        # none of the caller's file descriptors, so that CTest sees the test's pipes close.
        # The server needs the prefix folder to exist; the first wine process fills it.
        # Debian's Wine does not find its own fonts (fonts-wine), so a new prefix gets them
        # in its Fonts folder. Without them Qt finds no "MS Sans Serif" and no "Tahoma" for
        # the system's dialog font, and falls back to DejaVu Math TeX Gyre, in which the
        # region selector's field shows no text.
        if [ ! -e "$WINEPREFIX/system.reg" ]; then
            mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
            cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        fi
        setsid "$wineserver" -p </dev/null >/dev/null 2>&1
        setsid "$wine64" cmd /c exit </dev/null >/dev/null 2>&1
        case "${ZELLORA_WINDOWS_VERSION:-}" in
            "") ;;
            win10|win11) "$wine64" winecfg /v "$ZELLORA_WINDOWS_VERSION" </dev/null >/dev/null 2>&1 ;;
            *) echo "wine-run.sh: ZELLORA_WINDOWS_VERSION is win10 or win11" >&2; exit 2 ;;
        esac
        if [ "${ZELLORA_WINDOWS_VERSION:-}" = win11 ]; then
            # Windows 11's default blue, as 0xAABBGGRR.
            "$wine64" reg add 'HKCU\Software\Microsoft\Windows\DWM' /v AccentColor /t REG_DWORD \
                /d 0xffd77800 /f </dev/null >/dev/null 2>&1
        fi
        exit 0
        ;;
    --stop-server)
        "$wineserver" -k </dev/null >/dev/null 2>&1 || true
        exit 0
        ;;
    "")
        echo "usage: wine-run.sh [--wineprefix DIR] PROGRAM.exe [ARGS...] | --start-server | --stop-server" >&2
        exit 2
        ;;
esac

exec "$wine64" "$@"
