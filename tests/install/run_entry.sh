#!/bin/sh
# Starts Zellora the way the desktop starts it from the given menu entry (the command in
# Exec=), as an ordinary user, on a private X server: as root in a user made for the run
# (and removed afterwards), otherwise as the current user with HOME set to a fresh folder.
#
#   1. With a documents folder configured (Dokumente): the launcher makes Zellora there
#      with the five templates; the program runs in it; the window carries the icon and
#      the class the entry names; each template opens through the "Vorlagen" menu by
#      keyboard and Strg+S with a plain name saves it into that folder unchanged; one
#      template changed and saved back over its file ...
#   2. ... is still the changed one after the next start; the folder holds the drawings
#      alone, no temporary file, hidden or not.
#   3. Without a configured documents folder: Zellora in the home folder.
#   4. With a read-only home where no such folder exists yet: the program runs in the
#      installed templates folder and opens a template from there.
#
# With ROOT, the entry is one installed in that Debian root (the arm64 package's test,
# tests/install/package.sh): DESKTOP_FILE and every path the user sees are the root's,
# the user is made in the root and runs the program chrooted into it, on the X server of
# this machine; the caller mounts the root's /proc, /dev and /tmp/.X11-unix.
#
# With ZELLORA_SCREENSHOT=FILE, a PNG of the program's window is left in FILE, taken once
# the first template opened from "Vorlagen" has been saved.
#
# Usage: run_entry.sh DESKTOP_FILE [ROOT]
set -eu
entry=$1
root=${2:-}
in_system=${root:+chroot $root}

# entry_value KEY: the value of KEY in the [Desktop Entry] group.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$root$entry" | sed -n "s/^$1=//p"
}
exec_line=$(entry_value Exec)
wm_class=$(entry_value StartupWMClass)
case $exec_line in
    /*' '*|/*%*) echo "FAIL: Exec= is more than the launcher's path: $exec_line" >&2; exit 1 ;;
    /*) ;;
    *) echo "FAIL: Exec= is not an absolute path: $exec_line" >&2; exit 1 ;;
esac
[ -x "$root$exec_line" ] || { echo "FAIL: Exec= names no program: $exec_line" >&2; exit 1; }
[ -z "$(entry_value Path)" ] || { echo "FAIL: Path= is set, but the launcher chooses the folder" >&2; exit 1; }
bindir=$(dirname "$($in_system realpath "$exec_line")")
zellora_file=$bindir/zellora
templates=$($in_system realpath "$bindir/../share/zellora/templates")

set -- "$exec_line"
. "$(dirname "$0")/../e2e/xsession.sh"

# The user's side: a home and a runtime folder others may reach, so that the user can.
# Paths without $root in front are the user's; with it, where this script finds them.
host_base=$(mktemp -d ${root:+-p "$root/tmp"})
chmod 755 "$host_base"
base=${host_base#"$root"}
home=$base/home
runtime=$base/runtime
user_made=
window_pid=

entry_cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
    cleanup
    if [ -n "$user_made" ]; then
        # Processes of the user still ending would keep userdel from removing it.
        for _ in $(seq 50); do $in_system userdel "$user" 2>/dev/null && break; sleep 0.1; done
        ! $in_system id "$user" >/dev/null 2>&1 || echo "run_entry: the user $user could not be removed" >&2
    fi
    chmod -R u+w "$host_base" 2>/dev/null || true
    rm -rf "$host_base"
}
trap entry_cleanup EXIT
trap 'exit 1' HUP INT TERM

mkdir -m 700 "$root$runtime"
if [ "$(id -u)" -eq 0 ]; then
    user=zellora-test-$$
    $in_system useradd --home-dir "$home" --create-home --shell /usr/sbin/nologin --user-group "$user" \
        || fail "useradd $user failed"
    user_made=1
    $in_system chown "$user:" "$runtime"
    run_as="runuser -u $user --"
else
    user=$(id -un)
    mkdir "$root$home"
    run_as=
fi
as_user() {
    $in_system $run_as env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
        ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} "$@"
}
as_user test -x "$exec_line" -a -r "$templates/wetter_welt.txt" \
    || fail "the user cannot reach the installation: $exec_line, $templates"

# program_of PID: the program file that the process runs. A program of another
# architecture runs in binfmt's qemu, which is then the process's file, with the
# program's path after it on the command line.
program_of() {
    program_exe=$(realpath "/proc/$1/exe")
    case $program_exe in
        */qemu-binfmt/*|*/qemu-*-static) echo "$root$(tr '\0' '\n' <"/proc/$1/cmdline" | sed -n 2p)" ;;
        *) echo "$program_exe" ;;
    esac
}

# start_entry: runs Exec= as the user, waits for the window and checks that it belongs to
# the installed program, run by the user; zellora_pid is the process started here.
start_entry() {
    as_user "$exec_line" &
    zellora_pid=$!
    window=$(await_window '^50x50 Zellora$' "$zellora_pid") || fail "the menu entry's window did not come"
    window_pid=$(xdotool getwindowpid "$window")
    [ "$(program_of "$window_pid")" = "$root$zellora_file" ] || fail "the window is not the installed $zellora_file's"
    [ "$(stat -c %u "/proc/$window_pid")" = "$($in_system id -u "$user")" ] || fail "the program does not run as the user"
    focus_window "$window"
}

program_ended() { ! running "$window_pid"; }

# expect_cwd FOLDER: the program runs in FOLDER.
expect_cwd() {
    cwd=$(readlink "/proc/$window_pid/cwd")
    [ "$cwd" = "$root$1" ] || fail "the program runs in $cwd, not in $root$1"
}

# load_template KEY NAME: chooses a template from "Vorlagen" by its key.
load_template() {
    menu_command alt+v "$1"
    ! xdotool search --onlyvisible --name '^Zellora$' >/dev/null 2>&1 || fail "template $2 did not open"
}

# save_as NAME: Strg+S, the name typed as it is, Enter.
save_as() {
    xdotool key --clearmodifiers ctrl+s
    wait_for_window 'Speichern'
    type_into_dialog "$1"
}

# end_program: Datei, Beenden, and the program has ended.
end_program() {
    # With no window manager, a closed dialog does not give the keyboard back by itself.
    focus_window "$window"
    menu_command alt+d b
    await "end of the program" program_ended || fail "Beenden did not end the program"
    wait "$zellora_pid" || fail "the menu entry's command ended with status $?"
    zellora_pid=
    window_pid=
}

# 1. A configured documents folder, as xdg-user-dirs-update writes it.
as_user mkdir "$home/.config"
as_user sh -c 'echo "XDG_DOCUMENTS_DIR=\"\$HOME/Dokumente\"" >"$HOME/.config/user-dirs.dirs"'
documents=$(as_user xdg-user-dir DOCUMENTS)
[ "$documents" = "$home/Dokumente" ] || fail "xdg-user-dir DOCUMENTS says $documents"
folder=$documents/Zellora
start_entry
expect_cwd "$folder"
for name in druckgebiete_dtl regen_sachsen sonne_floeha wetter_welt zyklone_europa; do
    cmp "$root$templates/$name.txt" "$root$folder/$name.txt" || fail "$folder/$name.txt is not the template"
done
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ] \
    || fail "the window carries the icons [$icons]"
xprop -id "$window" WM_CLASS | grep -q "= \"[^\"]*\", \"$wm_class\"\$" \
    || fail "the window's class is not StartupWMClass=$wm_class: $(xprop -id "$window" WM_CLASS)"

for template in d:wetter_welt z:zyklone_europa r:druckgebiete_dtl s:regen_sachsen o:sonne_floeha; do
    key=${template%%:*}
    name=${template#*:}
    load_template "$key" "$name"
    save_as "kopie_$name"
    await_file "$root$folder/kopie_$name.txt"
    await_same "$root$folder/kopie_$name.txt" "$root$templates/$name.txt"
    if [ -n "${ZELLORA_SCREENSHOT:-}" ] && [ "$name" = wetter_welt ]; then
        import -window "$window" "$ZELLORA_SCREENSHOT" || fail "no screenshot in $ZELLORA_SCREENSHOT"
    fi
done
# "Sonne in Flöha" is still shown: saved back as "Das Wetter in der Welt".
save_as wetter_welt
wait_for_window '^Bestätigung$'
xdotool key Return
await_same "$root$folder/wetter_welt.txt" "$root$templates/sonne_floeha.txt"
end_program
echo "ok: $folder made with the templates; each opened from Vorlagen and saved there by a plain name"

# 2. The next start keeps the changed template and opens it.
start_entry
expect_cwd "$folder"
load_template d wetter_welt
save_as geaendert
await_file "$root$folder/geaendert.txt"
await_same "$root$folder/geaendert.txt" "$root$templates/sonne_floeha.txt"
cmp -s "$root$folder/wetter_welt.txt" "$root$templates/sonne_floeha.txt" || fail "the next start replaced the changed template"
end_program
echo "ok: the changed template survived the next start"
# Nothing but the drawings: no temporary file of a save or a copy is left, hidden or not.
listing=$(cd "$root$folder" && ls -A | LC_ALL=C sort | tr '\n' ' ')
drawings=
for name in druckgebiete_dtl geaendert kopie_druckgebiete_dtl kopie_regen_sachsen kopie_sonne_floeha \
    kopie_wetter_welt kopie_zyklone_europa regen_sachsen sonne_floeha wetter_welt zyklone_europa; do
    drawings="$drawings$name.txt "
done
[ "$listing" = "$drawings" ] || fail "$folder holds [$listing], not only the drawings [$drawings]"

# 3. No documents folder configured: Zellora in the home folder.
rm "$root$home/.config/user-dirs.dirs"
[ "$(as_user xdg-user-dir DOCUMENTS)" = "$home" ] || fail "xdg-user-dir DOCUMENTS is not the home folder"
start_entry
expect_cwd "$home/Zellora"
for name in druckgebiete_dtl regen_sachsen sonne_floeha wetter_welt zyklone_europa; do
    cmp "$root$templates/$name.txt" "$root$home/Zellora/$name.txt" || fail "$home/Zellora/$name.txt is not the template"
done
end_program
echo "ok: without a configured documents folder, $home/Zellora"

# 4. A read-only home in which the folder is not there yet.
rm -r "$root$home/Zellora"
chmod 555 "$root$home"
start_entry
expect_cwd "$templates"
load_template z zyklone_europa
[ ! -e "$root$home/Zellora" ] || fail "a folder was made in the read-only home"
end_program
echo "ok: with a read-only home the program starts in $templates"
