# Shared by the end-to-end scripts: starts the built program on a private X server and
# drives it the way a person would, with xdotool. Source it, then call start_zellora.
# Nothing is taken from the caller's environment: the X server picks a free display
# itself, and the program is started on it with the X platform forced. A script may set
# screen_size before it sources this file.
set -eu
. "$(dirname "$0")/../xserver.sh"

program=$1
workdir=$(mktemp -d)
zellora_pid=

cleanup() {
    [ -n "$zellora_pid" ] && kill "$zellora_pid" 2>/dev/null || true
    stop_xserver
    rm -rf "$workdir"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$workdir/failure.png" 2>/dev/null && cp "$workdir/failure.png" "${TMPDIR:-/tmp}/zellora-e2e-failure.png" || true
    exit 1
}

start_xserver "${screen_size:-1600x1200}"

# start_zellora DIR: starts the program with DIR as its working directory and waits for
# its window.
start_zellora() {
    (cd "$1" && exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_STYLE_OVERRIDE \
        -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCALE_FACTOR_ROUNDING_POLICY -u QT_USE_PHYSICAL_DPI -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb "$program") &
    zellora_pid=$!
    window=$(await_window '^50x50 Zellora$' "$zellora_pid") || fail "the program's window did not come"
    focus_window "$window"
}

# focus_window WINDOW: gives WINDOW the keyboard and returns once the server has done so.
# The program learns of it from the same stream of events as of the keys sent after, so
# it takes those keys as the focused window's.
focus_window() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

# The colour of one screen pixel as "#RRGGBB".
pixel() {
    x_tool import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# wait_for_window NAME-PATTERN: waits for a window such as a dialog and focuses it; sets
# found.
wait_for_window() {
    found=$(await_window "$1" "$zellora_pid") || fail "no window '$1'"
    xdotool windowfocus --sync "$found" 2>/dev/null || true
}

# Types a file name into the file dialog that wait_for_window found, accepts it, waits
# until the dialog has gone and gives the keyboard back to the main window (there is no
# window manager to do so).
type_into_dialog() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$1"
    xdotool key Return
    await_window_gone "$found" || fail "the dialog stayed after Return"
    focus_window "$window"
}

# menu_command OPEN-KEYS ITEM-KEY: chooses an item of a menu of the program by keyboard,
# each key once what it goes to is shown.
# The program's process is the window's where a launcher started it (window_pid).
menu_command() {
    choose_from_menu "$1" "$2" "${window_pid:-$zellora_pid}" || fail "the menu of $1 did not open and close for $2"
}

# await_pixel X Y COLOUR: waits until the screen pixel at X, Y has COLOUR.
await_pixel() {
    await "colour $3 at $1, $2" pixel_is "$@"
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

# await_same FILE EXPECTED: waits for FILE to hold EXPECTED's bytes.
await_same() {
    await "$1 with the bytes of $2" same_bytes "$1" "$2" || fail "$1 is not the same as $2"
}
same_bytes() { cmp -s "$1" "$2" || return 1; }

# await_file PATH: waits for a file the program saves; the save runs only after its
# dialog has closed, which a loaded machine may take its time over.
await_file() {
    await "file $1" test -e "$1" || fail "the program saved no $1"
}
