#!/bin/bash
# The Windows installer under Wine, used as a person would: installs it silently, checks
# the installed folder against the zip and the "Apps & Features" entry, starts the
# program through its Start menu entry (the launcher, which makes Documents\Zellora with
# the prepared drawings and starts the program there), loads each prepared drawing from
# the "Vorlagen" menu by keyboard and saves it through the system's save dialog by a
# plain name (each must land in Documents\Zellora as exactly its own file), saves one
# changed drawing over a template, which the next start through the entry must keep,
# ends the program from the menu, uninstalls silently and checks that nothing it
# installed is left.
#
#   tests/windows/installer.sh SETUP.EXE ZIP [SCREENSHOT_FOLDER]
#
# Run by scripts/package-windows.sh. Uses a fresh Wine prefix and a private X server of
# its own. Wine runs without the build's WINEPATH, so a DLL missing from the installed
# folder makes the program fail here. With SCREENSHOT_FOLDER, screenshots of the running
# program are left there (installed-zellora.png, installed-zellora-menu.png).
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
shots=${3:+$(realpath "$3")}
version=$(basename "$setup" | sed -n 's/^zellora-\(.*\)-setup\.exe$/\1/p')
. "$(dirname "$0")/winesession.sh"
cd "$work"
# Wine links the prefix's Documents to a folder of HOME; the run keeps to its own.
export HOME=$work/home
mkdir "$HOME"
new_wineprefix wine

# --- Install ---------------------------------------------------------------------
"$wine64" "$setup" /S || fail "the installer exited with $?"
installed="$WINEPREFIX/drive_c/Program Files/Zellora"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zellora.lnk"
[ -f "$shortcut" ] || fail "no Start menu entry"

mkdir "$work/zip"
unzip -q "$zip" -d "$work/zip"
(cd "$work/zip/Zellora" && { find . -type f; echo ./uninstall.exe; } | sort) >"$work/expected"
(cd "$installed" && find . -type f | sort) >"$work/actual"
diff -u "$work/expected" "$work/actual" || fail "the installed files are not those of the zip and the uninstaller"
diff -rq -x uninstall.exe "$work/zip/Zellora" "$installed" || fail "installed files differ from the zip's"

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zellora'
"$wine64" reg query "$key" | tr -d '\r' >"$work/registry" || fail "no entry $key"
value() { sed -n "s/^    $1    REG_[A-Z]*    //p" "$work/registry"; }
expect_value() {
    [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', not '$2'"
}
folder='C:\Program Files\Zellora'
expect_value DisplayName Zellora
expect_value DisplayVersion "$version"
expect_value Publisher Zellora-Projekt
expect_value DisplayIcon "$folder\\zellora.exe"
expect_value InstallLocation "$folder"
expect_value UninstallString "\"$folder\\uninstall.exe\""
expect_value QuietUninstallString "\"$folder\\uninstall.exe\" /S"
expect_value NoModify 0x1
expect_value NoRepair 0x1
size_kb=$(($(value EstimatedSize)))
actual_kb=$(du -sk "$installed" | cut -f1)
[ "$size_kb" -gt $((actual_kb * 9 / 10)) ] && [ "$size_kb" -le "$actual_kb" ] \
    || fail "EstimatedSize $size_kb KiB for $actual_kb KiB installed"
echo "installed: $(wc -l <"$work/actual") files, $actual_kb KiB; Start menu entry and $key"

# --- Use --------------------------------------------------------------------------
# start_entry: as the Start menu does, through the shortcut; sets window and program,
# the process of the program. The launcher that the entry starts ends once it has started
# the program, and Wine starts a program detached from the process that asks for it: the
# program is the process that owns the window on this run's own X server (Wine names it
# in _NET_WM_PID), and it must be zellora.exe.
start_entry() {
    "$wine64" start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zellora.lnk' &
    window=$(await_window '^50x50 Zellora$') || fail "the program's window did not come"
    program=$(xdotool getwindowpid "$window") || fail "the program's window names no process"
    tr '\0' '\n' <"/proc/$program/cmdline" | grep -q 'zellora\.exe$' \
        || fail "the window belongs to $(tr '\0' ' ' <"/proc/$program/cmdline"), not to zellora.exe"
    focus
}
# focus: gives the program's window the keyboard (there is no window manager to do so).
focus() { xdotool windowfocus --sync "$window" 2>/dev/null || true; }
# menu COMMAND-KEYS ITEM-KEY: an item of the program's menu by keyboard, each key once
# what it goes to is shown.
menu() {
    choose_from_menu "$1" "$2" "$program" || fail "the menu of $1 did not open and close for $2"
}
# end_program: Datei, Beenden; the window goes and the program ends.
end_program() {
    focus
    menu alt+d b
    await_window_gone "$window" || fail "the window stayed after Datei > Beenden"
    await "end of the program" ended || fail "the program did not end after Datei > Beenden"
}
ended() { ! running "$program"; }
# save_as NAME: Strg+S, NAME typed over the name field, Enter; the dialog goes.
save_as() {
    local shown dialog
    shown=$(shown_windows)
    xdotool key --clearmodifiers ctrl+s
    # Wine's save dialog has no title when the program gives none.
    dialog=$(await_window '' "$program" "$shown") || fail "no save dialog for $1"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    # The name field holds the name chosen last: select it to type over it.
    xdotool key End shift+Home
    xdotool type --delay 10 "$1"
    xdotool key Return
    await_window_gone "$dialog" || fail "the save dialog for $1 stayed"
    focus
}
# screenshot FILE: the screen into FILE once it has come to rest, the same at two looks
# in a row.
screenshot() {
    look=
    await "a screen at rest" screen_at_rest || fail "the screen did not come to rest for $1"
    import -window root "$1"
}
screen_at_rest() {
    local previous=$look
    look=$(x_tool import -window root rgb:- | md5sum)
    [ "$look" = "$previous" ]
}
# await_same FILE EXPECTED: FILE comes to hold EXPECTED's bytes (cmp's status 2, no such
# file yet, is waited for too).
await_same() {
    await "$1 with the bytes of $2" same "$1" "$2" || fail "$1 is not the same as $2"
}
same() { cmp -s "$1" "$2" || return 1; }

# The user's own folder, seen from Linux through the prefix.
documents="$WINEPREFIX/drive_c/users/$(id -un)/Documents/Zellora"
start_entry
for name in druckgebiete_dtl regen_sachsen sonne_floeha wetter_welt zyklone_europa; do
    cmp "$installed/$name.txt" "$documents/$name.txt" || fail "the launcher did not copy $name.txt into Documents\\Zellora"
done
echo "Documents\\Zellora made by the Start menu entry, with the five templates"

first=1
for entry in d:wetter_welt z:zyklone_europa r:druckgebiete_dtl s:regen_sachsen o:sonne_floeha; do
    letter=${entry%%:*}
    name=${entry#*:}
    menu alt+v "$letter"
    if [ -n "$first" ] && [ -n "$shots" ]; then
        screenshot "$shots/installed-zellora.png"
        first=""
    fi
    # A name without a folder: the save lands in the working folder.
    save_as "kopie_$name.txt"
    await_same "$documents/kopie_$name.txt" "$installed/$name.txt"
    echo "template $name: loaded from the Vorlagen menu and saved by a plain name into Documents\\Zellora"
done

# "Sonne in Flöha" is shown: saved over "Das Wetter in der Welt", after the question.
shown=$(shown_windows)
save_as wetter_welt.txt
question=$(await_window '^Bestätigung$' "$program" "$shown") || fail "no question before saving over a file"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Return
await_window_gone "$question" || fail "the question stayed"
await_same "$documents/wetter_welt.txt" "$installed/sonne_floeha.txt"

if [ -n "$shots" ]; then
    focus
    shown=$(shown_windows)
    xdotool key --clearmodifiers alt+d
    opened=$(await_window '' "$program" "$shown") || fail "the Datei menu did not open"
    screenshot "$shots/installed-zellora-menu.png"
    xdotool key Escape
    await_window_gone "$opened" || fail "the Datei menu stayed open"
    # The second Escape leaves the menu bar.
    xdotool key Escape
fi
end_program

# The next start keeps the changed template, and "Vorlagen" opens it.
start_entry
cmp -s "$documents/wetter_welt.txt" "$installed/sonne_floeha.txt" || fail "the next start replaced the changed template"
menu alt+v d
save_as geaendert.txt
await_same "$documents/geaendert.txt" "$installed/sonne_floeha.txt"
end_program
echo "the changed template survived the next start; ended through Datei > Beenden"

# --- Uninstall --------------------------------------------------------------------
# The uninstaller copies itself to the temporary folder, starts that copy and returns;
# the copy removes the files, the entry and then the uninstaller itself.
"$wine64" "$folder\\uninstall.exe" /S || fail "the uninstaller exited with $?"
removed() { [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && ! "$wine64" reg query "$key" >/dev/null 2>&1; }
if ! await "removal by the uninstaller" removed; then
    [ ! -e "$installed" ] || find "$installed" >&2
    [ ! -e "$shortcut" ] || echo "left: $shortcut" >&2
    fail "the uninstaller left the files above, the Start menu entry or $key"
fi
echo "uninstalled: no file, Start menu entry or registry entry left"
echo "installer test passed"
