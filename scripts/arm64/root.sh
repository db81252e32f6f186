#!/bin/bash
# Makes the arm64 Debian 12 roots that the arm64 build of Zellora is cross-compiled
# against and tested in, with debootstrap from the mirror the machine's own apt sources
# name, and keeps them in a cache outside the clone, so that they are made once per
# machine and package list:
#
#   base/    a minimal Debian 12 for arm64 (debootstrap's minbase) with apt and the
#            machine's Debian suites, plus xdg-user-dirs: the system the package is
#            installed into (each test installs into a fresh copy of it)
#   build/   base with the -dev packages the build needs (Qt, libjpeg-turbo, GoogleTest)
#            and what the tests load at run time: the sysroot of the cross build and the
#            library root qemu runs its tests against
#
# Running arm64 programs (debootstrap's second stage, apt in the roots) needs qemu-user
# registered with binfmt_misc; as root this script registers it (scripts/arm64/binfmt.sh).
#
# Usage:
#   scripts/arm64/root.sh           install missing host packages (scripts/install-deps.sh
#                                   arm64), make what the cache lacks, and print the cache
#                                   folder (holding base/ and build/) as the last line on
#                                   stdout; all progress goes to stderr
#   scripts/arm64/root.sh --dir     only print the folder of a complete cache (exit 1 when
#                                   there is none)
#   scripts/arm64/root.sh --key     print the cache key and what it is made of
#
# Cache layout: ${XDG_CACHE_HOME:-$HOME/.cache}/zellora-arm64/<key>/ with key.txt (what the
# key is made of), base/, build/, logs/, times.txt, lock (the flock that keeps two runs
# apart) and complete (written last; the cache is used only then).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zellora-arm64"
mode="build"
case "${1:-}" in
    --dir) mode="dir" ;;
    --key) mode="key" ;;
    "") ;;
    *) echo "usage: $0 [--dir|--key]" >&2; exit 2 ;;
esac

log() { echo "arm64 root: $*" >&2; }
die() { echo "arm64 root: error: $*" >&2; exit 1; }

# ---------------------------------------------------------------------------------------
# Everything in this block goes into the cache key; bump key_revision when the steps below
# change in a way that changes the roots.
key_revision=1
suite=bookworm
base_packages="xdg-user-dirs"
build_packages="
g++ qt6-base-dev qt6-base-private-dev libgl-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev
qt6-qpa-plugins qt6-translations-l10n fonts-liberation2
"
# ---------------------------------------------------------------------------------------

# "URI SUITE" for each bookworm suite in the machine's apt sources.
debian_suites() { "$here/../debian-suites.sh" "$suite"; }

suites=$(debian_suites)
[ -n "$suites" ] || suites="http://deb.debian.org/debian $suite"
# The mirror of the suite itself is the one debootstrap takes.
mirror=$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$suites")
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

key_text() {
    echo "key_revision=$key_revision"
    echo "suite=$suite"
    echo "sources:"
    echo "$suites"
    echo "base_packages=$base_packages"
    echo "build_packages="$build_packages
    echo "debootstrap=$(dpkg-query -W -f='${Version}' debootstrap 2>/dev/null || true)"
}

compute_key() {
    key_txt=$(key_text)
    key=$(printf '%s\n' "$key_txt" | sha256sum | cut -c1-16)
    dir="$cache_root/$key"
}

if [ "$mode" != build ]; then
    compute_key
    if [ "$mode" = key ]; then
        echo "$key"
        printf '%s\n' "$key_txt"
        exit 0
    fi
    [ -f "$dir/complete" ] || die "no complete arm64 root in $dir; run $0"
    echo "$dir"
    exit 0
fi

"$here/../install-deps.sh" arm64 >&2
compute_key
if [ -f "$dir/complete" ]; then
    log "cache hit: $dir"
    echo "$dir"
    exit 0
fi
[ "$(id -u)" -eq 0 ] || die "making the arm64 roots needs root (debootstrap, chroot)"
"$here/binfmt.sh" >&2 || die "cannot run arm64 programs here"

# Unfinished roots of other keys that no one is making now only take space.
for other in "$cache_root"/*/; do
    other="${other%/}"
    [ "$other" = "$dir" ] || [ -f "$other/complete" ] || [ ! -f "$other/key.txt" ] && continue
    if (exec 8>"$other/lock" && flock -n 8); then
        log "removing the unfinished root $other"
        rm -rf "$other"
    fi
done

mkdir -p "$dir/logs"
exec 9>"$dir/lock"
flock -n 9 || { log "waiting for another run making $dir"; flock 9; }
if [ -f "$dir/complete" ]; then
    echo "$dir"
    exit 0
fi
printf '%s\n' "$key_txt" >"$dir/key.txt"
: >"$dir/times.txt"

run_logged() {
    local logfile="$1"; shift
    echo "+ $*" >>"$logfile"
    if ! "$@" >>"$logfile" 2>&1; then
        tail -n 40 "$logfile" >&2
        die "failed: $* (log: $logfile)"
    fi
}

# A failed run leaves half a root behind; it is made again from the start.
rm -rf "$dir/base" "$dir/build"
start=$SECONDS
log "debootstrap $suite arm64 from $mirror into $dir/base"
run_logged "$dir/logs/base.log" debootstrap --arch=arm64 --variant=minbase \
    --include="${base_packages// /,}" "$suite" "$dir/base.tmp" "$mirror"
awk '{ print "deb " $1 " " $2 " main" }' <<<"$suites" >"$dir/base.tmp/etc/apt/sources.list"
# The roots install only what they are asked for, as the package's own test wants to see.
printf 'APT::Install-Recommends "false";\n' >"$dir/base.tmp/etc/apt/apt.conf.d/90zellora"
run_logged "$dir/logs/base.log" "$here/chroot.sh" "$dir/base.tmp" apt-get -q update
run_logged "$dir/logs/base.log" "$here/chroot.sh" "$dir/base.tmp" apt-get -q clean
mv "$dir/base.tmp" "$dir/base"
echo "base wall=$((SECONDS - start))s" >>"$dir/times.txt"

start=$SECONDS
log "installing the build packages into $dir/build"
cp -a "$dir/base" "$dir/build.tmp"
# shellcheck disable=SC2086
run_logged "$dir/logs/build.log" env DEBIAN_FRONTEND=noninteractive "$here/chroot.sh" \
    "$dir/build.tmp" apt-get -q -y install $build_packages
run_logged "$dir/logs/build.log" "$here/chroot.sh" "$dir/build.tmp" apt-get -q clean
mv "$dir/build.tmp" "$dir/build"
echo "build wall=$((SECONDS - start))s" >>"$dir/times.txt"

touch "$dir/complete"
log "complete: $(du -sh "$dir" | cut -f1) in $dir"
echo "$dir"
