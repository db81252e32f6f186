# Shared by the end-to-end scripts: starts the built program on a private X server and
# drives it the way a person would, with xdotool. Source it, then call start_zellora.
# Nothing is taken from the caller's environment: the X server picks a free display
# itself, and the program is started on it with the X platform forced.
set -eu

program=$1
workdir=$(mktemp -d)
# Xvfb writes the number of the display it took to the file once it accepts clients. It
# must not reset when its last client leaves: a program started again in that moment
# finds no server ("could not connect to display"), and it would forget the resources that
# xrdb gave it. A script may set screen_size before it sources this file.
Xvfb -displayfd 3 -noreset -screen 0 "${screen_size:-1600x1200}x24" -nolisten tcp 3>"$workdir/display" >/dev/null 2>&1 &
xvfb_pid=$!
zellora_pid=

cleanup() {
    [ -n "$zellora_pid" ] && kill "$zellora_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$workdir/failure.png" 2>/dev/null && cp "$workdir/failure.png" "${TMPDIR:-/tmp}/zellora-e2e-failure.png" || true
    exit 1
}

deadline=$(($(date +%s) + 5))
while [ ! -s "$workdir/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null && [ "$(date +%s)" -lt "$deadline" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$workdir/display")"

# await_window NAME-PATTERN FIRST-OR-LAST: sets found to a visible window whose name
# matches; fails with a screenshot when none has come within 15 seconds (so that a script
# whose program shows no window fails within 20) or when the program has ended.
await_window() {
    deadline=$(($(date +%s) + 15))
    while :; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | $2 -n 1) || true
        [ -n "$found" ] && return 0
        [ -z "$zellora_pid" ] || kill -0 "$zellora_pid" 2>/dev/null || fail "the program ended while waiting for '$1'"
        [ "$(date +%s)" -lt "$deadline" ] || fail "no window '$1' within 15 seconds"
        sleep 0.2
    done
}

# start_zellora DIR: starts the program with DIR as its working directory and waits for
# its window.
start_zellora() {
    (cd "$1" && exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_STYLE_OVERRIDE \
        -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCALE_FACTOR_ROUNDING_POLICY -u QT_USE_PHYSICAL_DPI -u QT_FONT_DPI \
        QT_QPA_PLATFORM=xcb "$program") &
    zellora_pid=$!
    await_window '^50x50 Zellora$' head
    window=$found
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.5
}

# The colour of one screen pixel as "#RRGGBB".
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# wait_for_window NAME-PATTERN: waits for a window such as a dialog and focuses it.
wait_for_window() {
    await_window "$1" tail
    xdotool windowfocus --sync "$found" 2>/dev/null || true
    sleep 0.3
}

# Types a file name into the focused file dialog, accepts it, and gives the keyboard back
# to the main window (there is no window manager to do so).
type_into_dialog() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$1"
    xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$window"
    sleep 0.2
}

# await_file PATH: waits up to 15 seconds for a file the program saves; the save runs
# only after its dialog has closed, which a loaded machine may take its time over.
await_file() {
    deadline=$(($(date +%s) + 15))
    until [ -e "$1" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "no file $1 within 15 seconds"
        sleep 0.2
    done
}
