# A fresh system to install into or to test in: a copy of a Debian root from the cache
# (scripts/debian-root.sh), with the mounts a running system has (/proc, /dev, /sys), its
# package lists brought up to date. Sourced by the scripts that need one, as root:
#
#   system_make ROOT   copies ROOT and mounts; sets system (the copy's folder)
#   system_share_x     shows this machine's X server sockets to the system, for a program
#                      there on a private X server of this machine
#   system_remove      unmounts and removes the copy; it never removes anything under a
#                      mount that is still there (this machine's /dev)
#
# The caller removes the system also when it fails: trap system_remove EXIT.

system_make() {
    system=$(mktemp -d "${TMPDIR:-/tmp}/zellora-system.XXXXXX")
    cp -a "$1/." "$system/"
    # Its own mount, so that its / is one: the tests that make their mounts private in a
    # namespace of their own (a small disk, a bind mount) can do so inside it.
    mount --bind "$system" "$system"
    mount -t proc proc "$system/proc"
    mount --rbind /dev "$system/dev"
    mount --make-rslave "$system/dev"
    mount --rbind /sys "$system/sys"
    mount --make-rslave "$system/sys"
    cp /etc/resolv.conf "$system/etc/resolv.conf"
    chroot "$system" apt-get -q update >/dev/null
}

system_share_x() {
    mkdir -p /tmp/.X11-unix "$system/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
}

system_remove() {
    [ -n "${system:-}" ] || return 0
    for mount in tmp/.X11-unix sys dev proc; do
        ! mountpoint -q "$system/$mount" || umount -R "$system/$mount" || umount -lR "$system/$mount"
    done
    ! mountpoint -q "$system" || umount "$system" || umount -l "$system"
    if findmnt -rn -o TARGET | grep -q "^$system\(/\|\$\)"; then
        echo "mounts left under $system: not removed" >&2
    else
        rm -rf --one-file-system "$system"
    fi
    system=""
}
