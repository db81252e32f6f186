#!/bin/sh
# Runs the README's test command (scripts/test.sh) on Debian 13 as on a fresh machine of
# that release: in a copy of a Debian 13 root that has the packages of
# `install-deps.sh test` (scripts/debian-root.sh trixie amd64 test, made once per machine),
# on the files of this working tree copied in, with an environment of its own. Its
# package test builds the Debian package there, against Debian 13's Qt, and installs it
# into that system. Runs as root (chroot); says so and does nothing otherwise.
set -eu
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "test-debian13: skipped: a Debian 13 root needs root (debootstrap, chroot)"
    exit 0
fi
root=$(./scripts/debian-root.sh trixie amd64 test)/root
. scripts/system.sh
trap system_remove EXIT
trap 'exit 1' HUP INT TERM
system_make "$root"

# The tracked files as they are in the working tree, and the new ones not ignored.
mkdir "$system/src"
git ls-files -z --cached --others --exclude-standard \
    | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$system/src"
start=$(date +%s)
chroot "$system" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    sh -c 'cd /src && ./scripts/test.sh'
echo "test-debian13: passed in $(( $(date +%s) - start )) s"
