#!/bin/bash
# Builds the third-party libraries of the 64-bit Windows build of Zellora on Debian 13
# (cross-built with MinGW-w64 GCC 14, posix threads) and keeps them in a cache outside the
# clone, so that they are built once per machine and setting:
#
#   Qt 6.8.2 (qtbase only: Core, Gui, Widgets, Test, the windows platform plugin and the
#             modernwindows style plugin, which holds the windowsvista and windows11
#             styles; shared libraries, Release) from Debian's qt6-base source
#   libjpeg-turbo 2.1.5 from Debian's source, static libjpeg.a with the IJG interface
#             (jpeglib.h) and nasm SIMD: nothing to deploy beside the program
#   GoogleTest + GoogleMock 1.16.0 (static) from /usr/src/googletest
#
# The sources are those of the release the script runs on (the versions of its host Qt,
# libjpeg-turbo and googletest packages): scripts/package-windows.sh runs it inside a
# Debian 13 root (scripts/debian-root.sh trixie amd64 windows).
#
# All three are installed into one prefix. Nothing is downloaded but Debian packages and
# Debian source packages (from the mirror that the machine's own apt sources name).
#
# Usage:
#   scripts/windows/thirdparty.sh            install missing packages (scripts/install-deps.sh
#                                            windows), build what the cache lacks, and print
#                                            the prefix as the last line on stdout (all
#                                            progress goes to stderr):
#                                              ZELLORA_THIRDPARTY_PREFIX=$(scripts/windows/thirdparty.sh)
#   scripts/windows/thirdparty.sh --googletest
#                                            the same for GoogleTest alone (minutes, not the
#                                            hour Qt takes): enough for the windows-core preset
#   scripts/windows/thirdparty.sh --dir      only print the prefix of a complete cache for
#                                            the current settings (exit 1 when there is none)
#   scripts/windows/thirdparty.sh --key      print the cache key and what it is made of
#
# Environment: XDG_CACHE_HOME (cache root, default ~/.cache), ZELLORA_WIN_JOBS (parallel
# build jobs, default: number of cores). The builds run at niceness 10 (`nice -n 10`; no
# nicer when the script itself is started under nice).
#
# Cache layout (scripts/cache.sh): ${XDG_CACHE_HOME:-$HOME/.cache}/zellora-windows/
#   apt-<release>/          the private deb-src list and its package lists (shared by the
#                           builds on that release)
#   <key>/                  one complete set of libraries; <key> is the first 16 hex digits
#                           of the SHA-256 of key.txt
#     key.txt               what the key is made of: this script's build settings, the
#                           toolchain file, qt-painting.cmake, the Debian versions of the
#                           sources and tools
#     mingw-w64.cmake       a copy of the toolchain file (Qt's qt-cmake loads this copy)
#     qt-painting.cmake     a copy of the file that Qt's configure loads
#     qt/                   THE PREFIX: Qt (bin/ has the DLLs, plugins/ the plugins),
#                           lib/libjpeg.a + include/jpeglib.h, GoogleTest and GoogleMock
#     stamps/<lib>.done     written after a library is built and installed
#     complete              written last, after every library; the cache is used only then
#     logs/                 configure/build/install logs of each library
#     times.txt             time each library took to build (wall clock and CPU)
#     .times, lock          scratch: CPU times, and the flock that keeps two builds apart
#     work/                 sources and build trees while building (removed afterwards; a
#                           re-run after a failure resumes the build tree it finds there)
#
# The presets windows and windows-core of CMakePresets.json configure Zellora against the
# prefix in ZELLORA_THIRDPARTY_PREFIX: Qt, JPEG and GTest are all found there, never on the
# host; Debian's moc, rcc and uic (QT_HOST_PATH=/usr) come from the cross Qt's own settings.
#
# Debian's patches are applied to both sources (security fixes; cross.patch is why
# FEATURE_androiddeployqt=OFF is needed); none of our own.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
toolchain_src="$here/mingw-w64.cmake"
qt_include_src="$here/qt-painting.cmake"
jobs="${ZELLORA_WIN_JOBS:-$(nproc)}"
mode="build"
case "${1:-}" in
    --googletest) mode="googletest" ;;
    --dir|--key) mode=$1 ;;
    "") ;;
    *) echo "usage: $0 [--googletest|--dir|--key]" >&2; exit 2 ;;
esac

# The builds run at niceness 10 (not 10 more than the caller's, when it is nice already).
nice_cmd=()
if [ $((10 - $(nice))) -gt 0 ]; then nice_cmd=(nice -n $((10 - $(nice)))); fi

log() { echo "thirdparty: $*" >&2; }
die() { echo "thirdparty: error: $*" >&2; exit 1; }

# ---------------------------------------------------------------------------------------
# Build settings. Everything in this block goes into the cache key; bump key_revision
# when the build steps below change in a way that changes the result.
key_revision=2

# Versions that go into the key: the two Debian source packages are taken to be the
# sources of the installed host packages (Qt's host tools must be the same Qt version).
key_packages=(
    qt6-base-dev qt6-base-dev-tools libjpeg62-turbo googletest
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev
    binutils-mingw-w64-x86-64 nasm
)

qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Debian's host Qt supplies moc, rcc, uic, syncqt and the rest of the host tools.
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo
    # Modules not needed.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_vulkan=OFF
    # wintab is dropped from Debian's source.
    -DFEATURE_tabletevent=OFF
    # Debian's cross.patch lets androiddeployqt be built when cross-compiling.
    -DFEATURE_androiddeployqt=OFF
    # Direct2D stays on (QtGui's DirectWrite font engine and font database need it) but
    # its separate platform plugin (direct2d1_1) is not built.
    -DFEATURE_direct2d1_1=OFF
    # Zellora decodes JPEG with libjpeg itself; no image format plugins.
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    # Bundled libraries only; nothing from the MinGW sysroot (it has a zlib) or the host.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_pkg_config=OFF
    # Widgets, classes and formats that neither the program nor its tests use, so that the
    # DLLs leave room in the setup. The file dialog's own widgets (splitter, list and tree
    # views, completer, stacked widget, tool buttons, size grip) and the combo box's
    # standard item model stay, as do the message box, the menus and the accessibility;
    # so do the tab widget and the input dialog, which the windowsvista style builds on,
    # and the graphics view with its effects, the command link button and style sheets,
    # which the style plugin's windows11 style (built in Qt 6.8.2 whatever the features
    # say) names; the program takes the windowsvista style on Windows 11 as well
    # (ui/app/applicationsetup.cpp).
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_dockwidget=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_listwidget=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_picture=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_undostack=OFF
    -DFEATURE_undogroup=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_sessionmanager=OFF
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_image_heuristic_mask=OFF
    -DFEATURE_commandlineparser=OFF
    -DFEATURE_jalalicalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_sharedmemory=OFF
    -DFEATURE_systemsemaphore=OFF
    -DFEATURE_permissions=OFF
    # Painting onto 16-bit and floating-point channels.
    -DFEATURE_raster_64bit=OFF
    -DFEATURE_raster_fp=OFF
    # Without the branch marks of Intel CET, which Qt 6.8 adds by default and Windows does
    # not check.
    -DFEATURE_intelcet=OFF
    # Qt 6.8's DLLs at -O2 are 3.8 MB larger than Qt 6.4's, with the windows11 style's
    # widgets: compiled for size (all but QtGui's painting, qt-painting.cmake), and as the
    # Qt 6.4 build was without the stack protection and libstdc++ assertions that Qt 6.8
    # adds by default, they leave the setup and the MSI room (bench/README.md).
    -DFEATURE_optimize_size=ON
    -DFEATURE_stack_protector=OFF
    -DFEATURE_stack_clash_protection=OFF
    -DFEATURE_libstdcpp_assertions=OFF
    # The freedesktop.org MIME database inside QtCore (330 KiB, compressed already): the
    # program asks no file for its type.
    -DFEATURE_mimetype_database=OFF
)
jpeg_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_JPEG8=OFF
    -DWITH_TURBOJPEG=OFF
    -DWITH_SIMD=ON
    -DREQUIRE_SIMD=ON
    -DCMAKE_ASM_NASM_COMPILER=/usr/bin/nasm
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
)

gtest_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_GMOCK=ON
    -DINSTALL_GTEST=ON
)
# ---------------------------------------------------------------------------------------

# One dpkg-query for every package: status and versions, by name.
declare -A pkg_status=() pkg_ver=() pkg_srcver=()
query_packages() {
    local name status version srcversion
    pkg_status=(); pkg_ver=(); pkg_srcver=()
    while IFS='|' read -r name status version srcversion; do
        pkg_status[$name]="$status"
        pkg_ver[$name]="$version"
        pkg_srcver[$name]="$srcversion"
    done < <(dpkg-query -W -f='${Package}|${Status}|${Version}|${source:Version}\n' \
                 "${key_packages[@]}" 2>/dev/null || true)
}

missing_packages() {
    local p
    for p in "${key_packages[@]}"; do
        [ "${pkg_status[$p]:-}" = "install ok installed" ] || echo "$p"
    done
}

pkg_version() { echo "${pkg_ver[$1]:-}"; }
src_version() { echo "${pkg_srcver[$1]:-}"; }

key_text() {
    local p
    echo "key_revision=$key_revision"
    echo "qt6-base source: $(src_version qt6-base-dev)"
    echo "libjpeg-turbo source: $(src_version libjpeg62-turbo)"
    for p in "${key_packages[@]}"; do echo "package $p: $(pkg_version "$p")"; done
    echo "qt_options: ${qt_options[*]}"
    # Once the list of our own patches to Qt, always empty; the line stays so that the
    # caches built since keep their key.
    echo "qt_patches:"
    echo "qt_include:"
    cat "$qt_include_src"
    echo "jpeg_options: ${jpeg_options[*]}"
    echo "gtest_options: ${gtest_options[*]}"
    echo "toolchain:"
    cat "$toolchain_src"
}

. "$here/../cache.sh"
compute_key() {
    cache_open windows "$(key_text)"
    dir=$cache_dir
    prefix="$dir/qt"
}

if [ "$mode" = "--dir" ] || [ "$mode" = "--key" ]; then
    query_packages
    [ -z "$(missing_packages)" ] || die "packages missing; run $0 first"
    compute_key
    cache_answer "$mode" "$prefix"
fi

# What a finished run of this mode leaves: every library, or GoogleTest alone.
done_file() {
    if [ "$mode" = "googletest" ]; then echo "$dir/stamps/gtest.done"; else echo "$dir/complete"; fi
}

"$here/../install-deps.sh" windows >&2
query_packages
compute_key

if [ -f "$(done_file)" ]; then
    log "cache hit: $dir"
    echo "$prefix"
    exit 0
fi

cache_lock
mkdir -p "$dir/stamps" "$dir/logs" "$dir/work"
if [ -f "$(done_file)" ]; then
    echo "$prefix"
    exit 0
fi
cp "$toolchain_src" "$dir/mingw-w64.cmake"
cp "$qt_include_src" "$dir/qt-painting.cmake"
toolchain="$dir/mingw-w64.cmake"
work="$dir/work"
log "building into $dir (logs in $dir/logs)"

# Runs a command with its output going to a log file; shows the log's end on failure.
run_logged() {
    local logfile="$1"; shift
    echo "+ $*" >>"$logfile"
    if ! "$@" >>"$logfile" 2>&1; then
        tail -n 40 "$logfile" >&2
        die "failed: $* (log: $logfile)"
    fi
}

# Fetches and unpacks a Debian source package (with Debian's patches applied) into
# $work/src/<name>, once.
fetch_source() {
    local name="$1" package="$2" version="$3"
    local target="$work/src/$name"
    [ -f "$target/.unpacked" ] && return 0
    local apt_dir="$cache_root/apt-$release"
    mkdir -p "$apt_dir/lists/partial"
    # The same mirrors and suites as the machine's own Debian sources, as deb-src lines.
    debian_suites | awk '{ print "deb-src " $1 " " $2 " main" }' >"$apt_dir/sources.list.new"
    [ -s "$apt_dir/sources.list.new" ] \
        || echo "deb-src http://deb.debian.org/debian $release main" >"$apt_dir/sources.list.new"
    mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
    local apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=/dev/null" -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    local dl="$work/download/$name"
    rm -rf "$dl" "$target" "$target.tmp"
    mkdir -p "$dl" "$work/src"
    if [ ! -f "$apt_dir/updated" ] \
        || ! (cd "$dl" && apt-get "${apt_opts[@]}" -q source --download-only \
                  "$package=$version" >&2); then
        log "updating the private deb-src lists ($apt_dir)"
        apt-get "${apt_opts[@]}" -q update >&2
        touch "$apt_dir/updated"
        (cd "$dl" && apt-get "${apt_opts[@]}" -q source --download-only \
            "$package=$version" >&2) \
            || die "Debian's archive has no $package $version (is the system up to date?)"
    fi
    local dsc
    dsc=$(ls "$dl"/*.dsc)
    dpkg-source -x "$dsc" "$target.tmp" >&2
    mv "$target.tmp" "$target"
    rm -rf "$dl"
    touch "$target/.unpacked"
}

# "URI SUITE" for each suite of the running release in the machine's apt sources.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
debian_suites() { "$here/../debian-suites.sh" "$release"; }

# build_cmake NAME SOURCE_DIR OPTIONS...: configure (once), build and install with Ninja.
build_cmake() {
    local name="$1" source="$2"; shift 2
    local build="$work/build/$name"
    local logfile="$dir/logs/$name.log"
    if [ ! -f "$build/.configured" ]; then
        rm -rf "$build"
        mkdir -p "$build"
        log "$name: configuring"
        run_logged "$logfile" "${nice_cmd[@]}" cmake -S "$source" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
        touch "$build/.configured"
    else
        log "$name: resuming the build in $build"
    fi
    log "$name: building (-j$jobs)"
    run_logged "$logfile" "${nice_cmd[@]}" cmake --build "$build" -j"$jobs"
    log "$name: installing"
    run_logged "$logfile" cmake --install "$build"
}

# CPU seconds (user + system) of the finished child processes so far. `times` must run in
# this shell (not in a $(...) subshell, whose children are none): it writes to a file.
children_cpu_seconds() {
    awk 'NR == 2 {
        t = 0
        for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); t += a[1] * 60 + a[2] }
        printf "%d\n", t }' "$dir/.times"
}

# stage NAME FUNCTION: runs FUNCTION unless NAME's stamp exists; times it.
stage() {
    local name="$1" fn="$2"
    if [ -f "$dir/stamps/$name.done" ]; then
        log "$name: already built"
        return 0
    fi
    local start=$SECONDS cpu_start
    times >"$dir/.times"
    cpu_start=$(children_cpu_seconds)
    "$fn"
    local took=$((SECONDS - start)) cpu
    times >"$dir/.times"
    cpu=$(($(children_cpu_seconds) - cpu_start))
    echo "$name wall=${took}s cpu=${cpu}s jobs=$jobs" >>"$dir/times.txt"
    touch "$dir/stamps/$name.done"
    rm -rf "$work/build/$name" "$work/src/$name"
    log "$name: done in ${took}s"
}

build_qt() {
    fetch_source qt qt6-base "$(src_version qt6-base-dev)"
    build_cmake qt "$work/src/qt" "${qt_options[@]}" -DCMAKE_PROJECT_INCLUDE="$dir/qt-painting.cmake"
}

build_jpeg() {
    fetch_source jpeg libjpeg-turbo "$(src_version libjpeg62-turbo)"
    build_cmake jpeg "$work/src/jpeg" "${jpeg_options[@]}"
}

build_gtest() {
    build_cmake gtest /usr/src/googletest "${gtest_options[@]}"
}

if [ "$mode" = "googletest" ]; then
    stage gtest build_gtest
    log "GoogleTest is in $prefix"
    echo "$prefix"
    exit 0
fi
stage qt build_qt
stage jpeg build_jpeg
stage gtest build_gtest

cache_mark_complete
rm -rf "$work"
log "complete: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
