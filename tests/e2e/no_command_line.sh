#!/bin/sh
# The program reads no command line: started with Qt's option -reverse, it still shows the
# normal layout, the controls on the left and the map on the right.
zellora=$1
wrapper=$(mktemp -d)
printf '#!/bin/sh\nexec "%s" -reverse\n' "$zellora" >"$wrapper/zellora-reverse"
chmod +x "$wrapper/zellora-reverse"
set -- "$wrapper/zellora-reverse"
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/geometry.sh"

start_zellora "$workdir"
rm -rf "$wrapper"
# The black swatch of the picker, 4 pixels inside its top left corner.
[ "$(pixel $((356 + 24 + 4)) $((map_top - 30 + 8 + 192 + 4)))" = "#000000" ] || fail "the picker is not at the left"
xdotool mousemove $(cell_centre 0 0) click 1
await_pixel $(cell_centre 0 0) "#000000" || fail "the map area is not at the right"
echo "ok"
