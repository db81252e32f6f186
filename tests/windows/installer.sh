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
# its own. Wine runs without the build's WINEPATH, so a DLL missing from the installed
# folder makes the program fail here. With SCREENSHOT_FOLDER, screenshots of the running
# program are left there (installed-zellora.png, installed-zellora-menu.png).
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
shots=${3:+$(realpath "$3")}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/xserver.sh"
version=$(basename "$setup" | sed -n 's/^zellora-\(.*\)-setup\.exe$/\1/p')

work=$(mktemp -d)
cd "$work"
export LC_ALL=C.UTF-8

cleanup() {
    stop_wine
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -z "$shots" ] || import -window root "$shots/installer-failure.png" 2>/dev/null || true
    exit 1
}

start_xserver || fail "Xvfb did not start"
start_wine "$work/wine"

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
# As the Start menu does: through the shortcut, which names the working folder.
"$wine64" start /wait 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zellora.lnk' &
start_pid=$!
window=$(await_window '^50x50 Zellora$') || fail "the program's window did not come"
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
    dialog=$(await_window '' '' "$shown") || fail "$name: no save dialog"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    sleep 0.5
    # The name field holds the name chosen last: select it to type over it.
    xdotool key End shift+Home
    xdotool type --delay 10 "Z:$(echo "$work/kopie_$name.txt" | tr / '\\')"
    xdotool key Return
    await_window_gone "$dialog" || fail "$name: the save dialog stayed"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    await "saved $name" test -f "$work/kopie_$name.txt" || fail "$name: nothing saved"
    sleep 0.5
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
await_window_gone "$window" || fail "the window stayed after Datei > Beenden"
ended() { ! running "$start_pid"; }
await "end of the program" ended || fail "the program did not end after Datei > Beenden"
echo "ended through Datei > Beenden"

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
