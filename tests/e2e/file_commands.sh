#!/bin/sh
# Save, New, Open and Save again through the real file dialogs give the same bytes; each
# template, chosen from the menu by keyboard, saves back to exactly its own file.
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/geometry.sh"
templates=$2

cp "$templates"/*.txt "$workdir/"
start_zellora "$workdir"

save_as() {
    xdotool key --clearmodifiers ctrl+s
    wait_for_window 'Speichern'
    type_into_dialog "$1"
}
open_file() {
    xdotool key --clearmodifiers ctrl+f
    wait_for_window 'ffnen'
    type_into_dialog "$1"
}

# Two black cells.
xdotool mousemove $(cell_centre 3 4) click 1
xdotool mousemove $(cell_centre 10 20) click 1
save_as "$workdir/erste"
await_file "$workdir/erste.txt"
xdotool key --clearmodifiers ctrl+n
await_pixel $(cell_centre 3 4) "#FFFFFF" || fail "New left the drawing"
open_file "$workdir/erste.txt"
await_pixel $(cell_centre 3 4) "#000000" || fail "Open did not bring the cell back"
save_as "$workdir/zweite.txt"
await_same "$workdir/zweite.txt" "$workdir/erste.txt"

for entry in d:wetter_welt z:zyklone_europa r:druckgebiete_dtl s:regen_sachsen o:sonne_floeha; do
    key=${entry%%:*}
    name=${entry#*:}
    menu_command alt+v "$key"
    save_as "$workdir/kopie_$name.txt"
    await_same "$workdir/kopie_$name.txt" "$workdir/$name.txt"
done
echo "ok"
