#!/bin/sh
# Runs a command as root inside a Debian root (scripts/debian-root.sh) with /proc and /dev
# mounted, in a mount namespace of its own, so that the mounts end with the command and
# none is left behind when it fails. Programs of another architecture run through
# binfmt's qemu.
#
# Usage: chroot.sh ROOT COMMAND [ARGS...]
set -eu
root=$1
shift
exec unshare --mount --propagation private sh -ec '
    root=$1; shift
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    exec chroot "$root" /usr/bin/env PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
' chroot.sh "$root" "$@"
