#!/bin/bash
# The Windows installer under Wine, used as a person would: installs it silently, checks
# the installed folder against the zip and the "Apps & Features" entry, starts the
# program through its Start menu entry, loads each prepared drawing from the "Vorlagen"
# menu by keyboard and saves it through the system's save dialog (each must save back to
# exactly its own file; the first can only have been read when the entry starts the
# program in its installed folder, beside the drawings), ends it from the menu, uninstalls silently and checks
# that nothing it installed is left.
#
#   tests/windows/installer.sh SETUP.EXE ZIP [SCREENSHOT_FOLDER]
#
# Run by scripts/package-windows.sh. Uses a fresh Wine prefix and a private X server of
# its own (winesession.sh), where a DLL missing from the installed folder makes the
# program fail. With SCREENSHOT_FOLDER, screenshots of the running
# program are left there (installed-zellora.png, installed-zellora-menu.png).
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
shots=${3:+$(realpath "$3")}
version=$(basename "$setup" | sed -n 's/^zellora-\(.*\)-setup\.exe$/\1/p')
. "$(dirname "$0")/winesession.sh"
cd "$work"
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
shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
# await_window PATTERN [SHOWN]: a visible window whose name matches and which was not
# among the SHOWN ones, within 60 seconds.
await_window() {
    local deadline=$((SECONDS + 60)) found
    while :; do
        for found in $(xdotool search --onlyvisible --name "$1" 2>/dev/null | sort | comm -23 - <(echo "${2:-}")); do
            # Wine shows helper windows of 1 x 1 pixels too.
            eval "$(xdotool getwindowgeometry --shell "$found" 2>/dev/null)" || continue
            [ "${WIDTH:-0}" -gt 100 ] && { echo "$found"; return 0; }
        done
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "shown windows:" >&2
            for w in $(shown_windows); do echo "  $w '$(xdotool getwindowname "$w")'" >&2; done
            fail "no window '$1' within 60 seconds"
        fi
        sleep 0.2
    done
}
# await_gone WINDOW: waits up to 30 seconds until the window is no longer shown.
await_gone() {
    local deadline=$((SECONDS + 30))
    while xdotool getwindowname "$1" >/dev/null 2>&1 \
        && xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "window $1 still shown after 30 seconds"
        sleep 0.2
    done
}

# As the Start menu does: through the shortcut, which names the working folder.
"$wine64" start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zellora.lnk' &
start_pid=$!
window=$(await_window '^50x50 Zellora$')
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1

first=1
for entry in d:wetter_welt z:zyklone_europa r:druckgebiete_dtl s:regen_sachsen o:sonne_floeha; do
    letter=${entry%%:*}
    name=${entry#*:}
    xdotool key --clearmodifiers alt+v
    sleep 0.5
    xdotool key "$letter"
    sleep 1
    if [ -n "$first" ] && [ -n "$shots" ]; then
        import -window root "$shots/installed-zellora.png"
        first=""
    fi
    shown=$(shown_windows)
    xdotool key --clearmodifiers ctrl+s
    # Wine's save dialog has no title when the program gives none.
    dialog=$(await_window '' "$shown")
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    sleep 0.5
    # The name field holds the name chosen last: select it to type over it.
    xdotool key End shift+Home
    xdotool type --delay 10 "Z:$(echo "$work/kopie_$name.txt" | tr / '\\')"
    xdotool key Return
    await_gone "$dialog"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    for _ in $(seq 50); do [ -f "$work/kopie_$name.txt" ] && break; sleep 0.2; done
    sleep 0.5
    [ -f "$work/kopie_$name.txt" ] || fail "$name: nothing saved"
    cmp "$installed/$name.txt" "$work/kopie_$name.txt" || fail "$name: the template did not save back as it is"
    echo "template $name: loaded from the Vorlagen menu and saved back byte for byte"
    # Choosing a file in the dialog made its folder the working directory, where the
    # program now looks for the drawings.
    cp "$installed"/*.txt "$work/"
done

if [ -n "$shots" ]; then
    xdotool key --clearmodifiers alt+d
    sleep 1
    import -window root "$shots/installed-zellora-menu.png"
    xdotool key Escape Escape
    sleep 0.5
fi
xdotool key --clearmodifiers alt+d
sleep 0.5
xdotool key b
await_gone "$window"
for _ in $(seq 100); do kill -0 "$start_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$start_pid" 2>/dev/null && fail "the program did not end after Datei > Beenden"
echo "ended through Datei > Beenden"

# --- Uninstall --------------------------------------------------------------------
# The uninstaller copies itself to the temporary folder, starts that copy and returns;
# the copy removes the files, the entry and then the uninstaller itself.
"$wine64" "$folder\\uninstall.exe" /S || fail "the uninstaller exited with $?"
deadline=$((SECONDS + 60))
while [ -e "$installed" ] || [ -e "$shortcut" ] || "$wine64" reg query "$key" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        [ ! -e "$installed" ] || find "$installed" >&2
        [ ! -e "$shortcut" ] || echo "left: $shortcut" >&2
        fail "the uninstaller left the files above, the Start menu entry or $key"
    fi
    sleep 0.5
done
echo "uninstalled: no file, Start menu entry or registry entry left"
echo "installer test passed"
