#!/bin/sh
# Whether this machine runs arm64 programs through qemu-user (binfmt_misc with Debian's
# qemu-user-static and binfmt-support); as root it registers qemu when it is not yet.
# Exit status 0 when arm64 programs run, otherwise 1 with the reason on stderr.
set -eu
entry=/proc/sys/fs/binfmt_misc/qemu-aarch64

registered() { [ "$(head -n 1 "$entry" 2>/dev/null)" = enabled ]; }

if ! registered && [ "$(id -u)" -eq 0 ]; then
    [ -e /proc/sys/fs/binfmt_misc/status ] \
        || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || true
    command -v update-binfmts >/dev/null && update-binfmts --enable qemu-aarch64 2>/dev/null || true
fi
if ! registered; then
    echo "arm64 programs cannot run here: qemu-aarch64 is not registered with binfmt_misc" \
         "(as root: mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc;" \
         "apt-get install qemu-user-static binfmt-support; update-binfmts --enable qemu-aarch64)" >&2
    exit 1
fi
# A chroot finds qemu only when binfmt opened it at registration (flag F).
grep -q '^flags:.*F' "$entry" || { echo "qemu-aarch64 is registered without the F flag: it cannot run in a chroot" >&2; exit 1; }
