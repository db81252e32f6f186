#!/bin/bash
# Makes a Debian root of a release and architecture with debootstrap, from the mirror the
# machine's own apt sources name (deb.debian.org where they name none), and keeps it in
# the cache (scripts/cache.sh), so that it is made once per machine and package list:
#
#   RELEASE ARCH          a minimal system (debootstrap's minbase) with apt, the release's
#                         suites and xdg-user-dirs: the system a package is installed into
#                         (each test installs into a fresh copy, scripts/system.sh)
#   RELEASE ARCH USE...   that, with the packages of scripts/install-deps.sh USE... installed
#                         in it: "sysroot" for the arm64 cross build's sysroot, "test" for a
#                         machine that runs the README's test command
#
# The root is the folder root/ of the printed cache entry. Making a root of another
# architecture runs its programs through qemu (binfmt_misc; scripts/arm64/binfmt.sh
# registers it as root). Roots install only what they are asked for (no recommends).
#
# Usage:
#   debian-root.sh [--dir|--key] RELEASE ARCH [USE...]
#     (no option)  install missing host packages, make what the cache lacks, and print the
#                  entry's folder as the last line on stdout; progress goes to stderr
#     --dir        only print the folder of a complete entry (exit 1 when there is none)
#     --key        print the cache key and what it is made of
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mode=""
case "${1:-}" in --dir|--key) mode=$1; shift ;; esac
[ $# -ge 2 ] || { echo "usage: $0 [--dir|--key] RELEASE ARCH [USE...]" >&2; exit 2; }
release=$1
arch=$2
shift 2
uses="$*"

log() { echo "debian root $release $arch${uses:+ $uses}: $*" >&2; }
die() { log "error: $*"; exit 1; }

# "URI SUITE" for each suite of the release in the machine's apt sources; a release the
# machine does not use itself comes from the mirror of its own release.
suites=$("$here/debian-suites.sh" "$release")
if [ -z "$suites" ]; then
    . /etc/os-release
    suites=$("$here/debian-suites.sh" "${VERSION_CODENAME:-bookworm}" | awk -v from="${VERSION_CODENAME:-bookworm}" -v to="$release" \
        '{ sub("^" from, to, $2); print }')
    [ -n "$suites" ] || suites="http://deb.debian.org/debian $release"
fi
mirror=$(awk -v s="$release" '$2 == s { print $1; exit }' <<<"$suites")
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

# Everything that makes the root goes into the key: bump key_revision when the steps below
# change the roots. The package lists are those install-deps.sh installs for the uses.
key_revision=2
. "$here/cache.sh"
cache_open roots "key_revision=$key_revision
release=$release
arch=$arch
uses=$uses
sources:
$suites
${uses:+install-deps.sh: $(sha256sum <"$here/install-deps.sh" | cut -c1-16)
}debootstrap=$(dpkg-query -W -f='${Version}' debootstrap 2>/dev/null || true)"
cache_answer "$mode" "$cache_dir"

"$here/install-deps.sh" roots >&2
if cache_complete_now; then
    log "cache hit: $cache_dir"
    echo "$cache_dir"
    exit 0
fi
[ "$(id -u)" -eq 0 ] || die "making a Debian root needs root (debootstrap, chroot)"
[ "$arch" = "$(dpkg --print-architecture)" ] || [ "$arch" != arm64 ] || "$here/arm64/binfmt.sh" >&2 \
    || die "cannot run $arch programs here"

cache_lock
if cache_complete_now; then
    echo "$cache_dir"
    exit 0
fi

logfile="$cache_dir/make.log"
: >"$logfile"
run_logged() {
    echo "+ $*" >>"$logfile"
    if ! "$@" >>"$logfile" 2>&1; then
        tail -n 40 "$logfile" >&2
        die "failed: $* (log: $logfile)"
    fi
}

# A failed run leaves half a root behind; it is made again from the start.
work="$cache_dir/root.tmp"
rm -rf "$cache_dir/root" "$work"
start=$SECONDS
# A mirror now and then fails a download (seen: "Couldn't download packages" with several
# roots made at once): debootstrap is tried three times, each from the start.
for try in 1 2 3; do
    log "debootstrap from $mirror into $work (try $try)"
    rm -rf "$work"
    echo "+ debootstrap, try $try" >>"$logfile"
    debootstrap --arch="$arch" --variant=minbase --include=xdg-user-dirs "$release" "$work" "$mirror" \
        >>"$logfile" 2>&1 && break
    [ "$try" -lt 3 ] || { tail -n 40 "$logfile" >&2; die "debootstrap failed three times (log: $logfile)"; }
done
awk '{ print "deb " $1 " " $2 " main" }' <<<"$suites" >"$work/etc/apt/sources.list"
printf 'APT::Install-Recommends "false";\n' >"$work/etc/apt/apt.conf.d/90zellora"
run_logged "$here/chroot.sh" "$work" apt-get -q update
if [ -n "$uses" ]; then
    log "installing the packages of: install-deps.sh $uses"
    cp "$here/install-deps.sh" "$work/tmp/install-deps.sh"
    # shellcheck disable=SC2086
    run_logged "$here/chroot.sh" "$work" /tmp/install-deps.sh $uses
    rm "$work/tmp/install-deps.sh"
fi
run_logged "$here/chroot.sh" "$work" apt-get -q clean
mv "$work" "$cache_dir/root"
echo "wall=$((SECONDS - start))s" >"$cache_dir/times.txt"
cache_mark_complete
log "complete: $(du -sh "$cache_dir" | cut -f1) in $cache_dir ($((SECONDS - start)) s)"
echo "$cache_dir"
