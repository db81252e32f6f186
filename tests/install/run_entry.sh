#!/bin/sh
# Starts Zellora the way the desktop starts it from the given menu entry (the program in
# Exec=, the working directory in Path=) on a private X server, checks that the window
# carries the icon and the class the entry names, and opens a template through the
# "Vorlagen" menu by keyboard: saved again, it must give exactly its own file. Saving
# moves the working directory to the saved file's folder, so the program is started
# afresh for each of the five templates and closed again through "Datei", "Beenden".
#
# Usage: run_entry.sh DESKTOP_FILE
set -eu
entry=$1

# entry_value KEY: the value of KEY in the [Desktop Entry] group.
entry_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry" | sed -n "s/^$1=//p"
}
exec_line=$(entry_value Exec)
path=$(entry_value Path)
wm_class=$(entry_value StartupWMClass)
case $exec_line in
    /*' '*|/*%*) echo "FAIL: Exec= is more than the program's path: $exec_line" >&2; exit 1 ;;
    /*) ;;
    *) echo "FAIL: Exec= is not an absolute path: $exec_line" >&2; exit 1 ;;
esac
[ -x "$exec_line" ] || { echo "FAIL: Exec= names no program: $exec_line" >&2; exit 1; }
[ -d "$path" ] || { echo "FAIL: Path= names no folder: $path" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
set -- "$exec_line"
. "$(dirname "$0")/../e2e/xsession.sh"
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

for template in d:wetter_welt z:zyklone_europa r:druckgebiete_dtl s:regen_sachsen o:sonne_floeha; do
    key=${template%%:*}
    name=${template#*:}
    start_zellora "$path"
    icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) " ] \
        || fail "the window carries the icons [$icons]"
    xprop -id "$window" WM_CLASS | grep -q "= \"[^\"]*\", \"$wm_class\"\$" \
        || fail "the window's class is not StartupWMClass=$wm_class: $(xprop -id "$window" WM_CLASS)"

    xdotool key --clearmodifiers alt+v
    sleep 0.3
    xdotool key "$key"
    sleep 0.5
    ! xdotool search --onlyvisible --name '^Zellora$' >/dev/null 2>&1 || fail "template $name did not open from $path"
    xdotool key --clearmodifiers ctrl+s
    wait_for_window 'Speichern'
    type_into_dialog "$workdir/$name.txt"
    await_file "$workdir/$name.txt"
    cmp "$path/$name.txt" "$workdir/$name.txt" || fail "template $name from $path did not load as it is"

    xdotool key --clearmodifiers alt+d
    sleep 0.3
    xdotool key b
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^50x50 Zellora$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name '^50x50 Zellora$' >/dev/null 2>&1 || fail "Beenden did not close the window"
done
echo "ok: started five times from $entry, each template opened from $path"
