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
[ -f "$workdir/erste.txt" ] || fail "the save dialog did not append .txt"
xdotool key --clearmodifiers ctrl+n
sleep 0.3
[ "$(pixel $(cell_centre 3 4))" = "#FFFFFF" ] || fail "New left the drawing"
open_file "$workdir/erste.txt"
[ "$(pixel $(cell_centre 3 4))" = "#000000" ] || fail "Open did not bring the cell back"
save_as "$workdir/zweite.txt"
cmp "$workdir/erste.txt" "$workdir/zweite.txt" || fail "saving the opened drawing changed it"

for entry in d:wetter_welt z:zyklone_europa r:druckgebiete_dtl s:regen_sachsen o:sonne_floeha; do
    key=${entry%%:*}
    name=${entry#*:}
    xdotool key --clearmodifiers alt+v
    sleep 0.3
    xdotool key "$key"
    sleep 0.5
    save_as "$workdir/kopie_$name.txt"
    cmp "$workdir/$name.txt" "$workdir/kopie_$name.txt" || fail "template $name did not load as it is"
done
echo "ok"
