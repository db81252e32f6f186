# Shared by the end-to-end scripts: starts the built program on a private X server and
# drives it the way a person would, with xdotool. Source it, then call start_zellora.
set -eu

program=$1
display_number=$((90 + $$ % 400))
export DISPLAY=:$display_number
workdir=$(mktemp -d)
Xvfb "$DISPLAY" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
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

for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# start_zellora DIR: starts the program with DIR as its working directory and waits for
# its window.
start_zellora() {
    (cd "$1" && exec "$program") &
    zellora_pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^50x50 Zellora$' | head -n 1)
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.5
}

# The colour of one screen pixel as "#RRGGBB".
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# wait_for_window NAME-PATTERN: waits for a window such as a dialog and focuses it.
wait_for_window() {
    w=$(xdotool search --sync --onlyvisible --name "$1" | tail -n 1)
    xdotool windowfocus --sync "$w" 2>/dev/null || true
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
