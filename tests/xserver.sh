# A private X server, a Wine prefix on it and waiting for what a program shows, for every
# script that runs a real program: the end-to-end and install tests, the Windows build and
# its installer test, and the benchmarks; the Wayland scripts use its waits alone. Source
# it (POSIX sh); it defines functions only.
# start_wine runs scripts/windows/wine-run.sh from "$root", the top of the source tree.
#
# Every wait is for the thing itself (the display answering, the window shown, the file
# saved) with one deadline far beyond what a loaded machine needs, never a fixed sleep: a
# busy two-core machine took 5 seconds to start Xvfb. Each X tool called while waiting has
# a limit of its own, so that a server that no longer answers cannot hold a wait past its
# deadline.
xserver_patience=60

# x_tool COMMAND [ARGS...]: runs an X tool that gives up after 10 seconds; a tool that
# had to give up fails as one that found nothing (status 1).
x_tool() {
    x_tool_status=0
    timeout -k 2 10 "$@" || x_tool_status=$?
    [ "$x_tool_status" -lt 124 ] || x_tool_status=1
    return "$x_tool_status"
}

# await WHAT COMMAND [ARGS...]: runs COMMAND every 0.2 seconds until it succeeds. Returns 1
# and says so when xserver_patience seconds have passed; when COMMAND returns a status
# above 1, what it waits for can no longer come, and await returns that status at once.
await() {
    await_what=$1
    shift
    await_deadline=$(($(date +%s) + xserver_patience))
    while :; do
        await_status=0
        "$@" || await_status=$?
        [ "$await_status" -ne 0 ] || return 0
        [ "$await_status" -eq 1 ] || return "$await_status"
        if [ "$(date +%s)" -ge "$await_deadline" ]; then
            echo "no $await_what within $xserver_patience seconds" >&2
            return 1
        fi
        sleep 0.2
    done
}

# running PID: whether the process runs; an ended child that its shell has not reaped yet
# does not.
running() {
    case $(ps -o stat= -p "$1" 2>/dev/null) in
        "" | Z*) return 1 ;;
    esac
}

# start_xserver [SCREEN]: starts Xvfb with one screen of SCREEN pixels (1600x1200 unless
# given) at 24 bits on a display that it picks itself, sets xserver_pid, and exports
# DISPLAY once the display answers. The server never resets: a program started again the
# moment the last one left would find no server ("could not connect to display"), and the
# server would forget the resources that xrdb gave it.
start_xserver() {
    xserver_display=$(mktemp)
    # Xvfb writes the number of the display it took to descriptor 3 once it listens.
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1600x1200}x24" -nolisten tcp 3>"$xserver_display" >/dev/null 2>&1 &
    xserver_pid=$!
    xserver_status=0
    await "answer from Xvfb's display" display_answers || xserver_status=$?
    [ "$xserver_status" -ne 0 ] || DISPLAY=":$(head -n 1 "$xserver_display")"
    export DISPLAY
    rm -f "$xserver_display"
    return "$xserver_status"
}

display_answers() {
    running "$xserver_pid" || { echo "Xvfb ended before its display answered" >&2; return 2; }
    [ -s "$xserver_display" ] && DISPLAY=":$(head -n 1 "$xserver_display")" x_tool xdpyinfo >/dev/null 2>&1
}

stop_xserver() {
    [ -z "${xserver_pid:-}" ] || kill "$xserver_pid" 2>/dev/null || true
    xserver_pid=
}

# start_wine PREFIX: makes a Wine prefix for 64-bit programs at PREFIX with Wine's fonts
# and starts its server detached, on the display of start_xserver (wine-run.sh
# --start-server); sets wine64 and wineserver. Nothing of the caller's Wine setup counts:
# without WINEPATH a program finds only the DLLs of its own folder and Windows'.
start_wine() {
    unset WINEPATH WINESERVER WINELOADER WINEDLLPATH ZELLORA_WINEPREFIX
    export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all
    # No menu entries on the Linux desktop, no questions about Mono and Gecko.
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    wine64=/usr/lib/wine/wine64
    wineserver=/usr/lib/wine/wineserver64
    [ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
    "$root/scripts/windows/wine-run.sh" --start-server
}

stop_wine() {
    [ -z "${wineserver:-}" ] || "$wineserver" -k 2>/dev/null || true
}

# await_window PATTERN [PID [SHOWN]]: prints the id of a shown window whose name matches
# PATTERN, which is not among SHOWN (window ids, one a line, as shown_windows prints them)
# and is wider than the windows of a few pixels that Wine shows as well. Fails when none
# has come in time, and at once when process PID has ended; then lists the shown windows.
await_window() {
    await "window '$1'" window_shown "$@" && return 0 || window_status=$?
    echo "shown windows:" >&2
    for window_id in $(shown_windows); do
        echo "  $window_id '$(x_tool xdotool getwindowname "$window_id" 2>/dev/null)'" >&2
    done
    return "$window_status"
}

window_shown() {
    if [ -n "${2:-}" ] && ! running "$2"; then
        echo "process $2 ended while waiting for window '$1'" >&2
        return 2
    fi
    for window_id in $(x_tool xdotool search --onlyvisible --name "$1" 2>/dev/null | sort | grep -vxF "${3:-}"); do
        window_width=$(x_tool xdotool getwindowgeometry --shell "$window_id" 2>/dev/null | sed -n 's/^WIDTH=//p')
        [ "${window_width:-0}" -le 100 ] || { echo "$window_id"; return 0; }
    done
    return 1
}

shown_windows() {
    x_tool xdotool search --onlyvisible --name '' 2>/dev/null | sort
}

# await_window_gone WINDOW: waits until the window is no longer shown.
await_window_gone() {
    await "end of window $1" window_gone "$1"
}

# A window the server no longer knows has gone; one it did not answer for has not.
window_gone() {
    window_status=0
    window_info=$(timeout -k 2 10 xwininfo -id "$1" 2>&1) || window_status=$?
    [ "$window_status" -lt 124 ] || return 1
    [ "$window_status" -eq 0 ] || return 0
    ! echo "$window_info" | grep -q 'Map State: IsViewable'
}

# choose_from_menu OPEN-KEYS ITEM-KEY [PID]: opens a menu with OPEN-KEYS (alt+v), waits
# until it is shown (a new window, which carries no name to wait for), presses ITEM-KEY
# and waits until the menu has gone; fails when either does not come, and at once when
# process PID has ended.
choose_from_menu() {
    menu_before=$(shown_windows)
    xdotool key --clearmodifiers "$1"
    menu_window=$(await_window '' "${3:-}" "$menu_before") || return 1
    xdotool key "$2"
    await_window_gone "$menu_window"
}
