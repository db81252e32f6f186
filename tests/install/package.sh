#!/bin/sh
# Builds the Debian package from this build, lets lintian judge it, installs it with
# apt-get as a user would, starts the program from the installed menu entry as an
# ordinary user, then removes the package and checks that none of its files is left.
#
# It installs into the machine itself, or into the Debian root ROOT (a system of the
# package's architecture, run through chroot: the cross-built arm64 package, see
# scripts/package-arm64.sh, which mounts its /proc, /dev and /tmp/.X11-unix). So it runs
# only as root, only on a Release build without sanitizers (the build the package is made
# from), and never over a zellora package that was there before; it says so and is
# skipped otherwise.
#
# Usage: package.sh BUILD_DIR BUILD_TYPE SANITIZE APP_ID VERSION [ROOT]
set -eu
build=$1
build_type=$2
sanitize=$3
id=$4
version=$5
root=${6:-}
skip=77
# The commands that act on the system the package goes into.
in_system=${root:+chroot $root}

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the package needs root"
    exit $skip
fi
if [ "$build_type" != Release ] || [ "$sanitize" = ON ]; then
    echo "skipped: the package is made from a Release build without sanitizers, this is $build_type (sanitizers $sanitize)"
    exit $skip
fi
if $in_system dpkg-query -W -f='${Status}' zellora 2>/dev/null | grep -q installed; then
    echo "skipped: a zellora package is installed on this machine already and is left alone"
    exit $skip
fi

out=$(mktemp -d)
export DEBIAN_FRONTEND=noninteractive
cleanup() {
    if $in_system dpkg-query -W -f='${Status}' zellora 2>/dev/null | grep -q installed; then
        $in_system apt-get purge -y -q zellora >/dev/null 2>&1 || true
    fi
    rm -rf "$out"
}
trap cleanup EXIT
trap "exit 1" HUP INT TERM

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$out/zellora_${version}_$($in_system dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$out")"

# lintian's warnings are shown for whoever reads the log; an error fails, and so does a
# lintian that could not judge the package at all.
status=0
lintian "$deb" >"$out/lintian.log" 2>&1 || status=$?
cat "$out/lintian.log"
errors=$(grep '^E:' "$out/lintian.log") || true
[ -z "$errors" ] || fail "lintian reports errors: $errors"
[ "$status" -eq 0 ] || fail "lintian ended with status $status"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libjpeg62-turbo qt6-translations-l10n qt6-qpa-plugins; do
    echo "$depends" | grep -q "\\b$package\\b" || fail "the package does not depend on $package: $depends"
done

# Inside a root, apt-get sees only the root's files.
installed_deb=$deb
if [ -n "$root" ]; then
    installed_deb=$(mktemp -d "$root/tmp/zellora-deb.XXXXXX")
    cp "$deb" "$installed_deb/"
    installed_deb=${installed_deb#"$root"}/$(basename "$deb")
fi
$in_system apt-get install -y -q "$installed_deb" >"$out/install.log" 2>&1 || { cat "$out/install.log"; fail "apt-get install failed"; }
$in_system dpkg -L zellora >"$out/files"
for file in /usr/bin/zellora /usr/bin/zellora-start; do
    grep -qx "$file" "$out/files" || fail "the package installed no $file"
done

"$(dirname "$0")/run_entry.sh" "/usr/share/applications/$id.desktop" ${root:+"$root"}

$in_system apt-get purge -y -q zellora >"$out/remove.log" 2>&1 || { cat "$out/remove.log"; fail "apt-get purge failed"; }
left=$(while read -r f; do [ -e "$root$f" ] && [ ! -d "$root$f" ] && echo "$f"; done <"$out/files"; \
       for d in /usr/share/zellora /usr/share/doc/zellora; do [ -e "$root$d" ] && echo "$d"; done; \
       ls "$root"/var/lib/dpkg/info/zellora.* 2>/dev/null) || true
[ -z "$left" ] || fail "removing the package left: $left"
echo "ok: $(basename "$deb") installed${root:+ into $root}, started from its menu entry and removed without a trace"
