# Sourced by the tests that drive real programs on a virtual display with
# xdotool. Leaves: $work, a folder removed at exit; $pids, processes killed at
# exit (append to it); the tool's folders and HOME inside $work; DISPLAY on a
# display of our own. Exits with 77 (skipped) without Xvfb or xdotool.
# `window_manager` starts openbox on it; `frame` reads a window's outer edge.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export VXTORVIN_WINDIR="$work/win" VXTORVIN_PROGDIR="$work/prog" HOME="$work/home"
mkdir -p "$VXTORVIN_WINDIR" "$VXTORVIN_PROGDIR" "$HOME"
unset QT_QPA_PLATFORM

for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
# Up to a minute for the server to take connections: a busy machine starts it
# slowly, and a program started before it is there dies at once.
for i in $(seq 1 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "the virtual display $display never came up"; exit 1; }

# A peer program's report: lines on "$work/out.log" (errors on err.log).
# `line` waits (up to a minute: a busy machine is slow) for a line matching
# the pattern written after the first `seen` lines and prints the last such
# line; `mark` skips what was written so far.
seen=0
line() {
    for i in $(seq 1 600); do
        found=$(tail -n +$((seen + 1)) "$work/out.log" | grep -aE "$1" | tail -1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    echo "no report: $1" >&2
    cat "$work/out.log" "$work/err.log" >&2
    return 1
}
mark() { seen=$(wc -l <"$work/out.log"); }
# Waits (up to a minute) until the latest report that starts with the first
# word is the given line, whenever it was written.
state() {
    for i in $(seq 1 600); do
        [ "$(grep -aE "^$1 " "$work/out.log" | tail -1 || true)" = "$2" ] && return 0
        sleep 0.1
    done
    echo "not reported: $2" >&2
    cat "$work/out.log" "$work/err.log" >&2
    return 1
}

# Drags with the left button from (x, y) by (dx, dy) in ten steps.
drag() {
    local x=$1 y=$2 dx=$3 dy=$4
    xdotool mousemove "$x" "$y"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for s in $(seq 1 10); do
        xdotool mousemove $((x + dx * s / 10)) $((y + dy * s / 10))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.3
}

# Starts a window manager (openbox) on the display and waits until it runs:
# windows then get frames and are reparented, as on a user's desktop. Exits
# with 77 (skipped) without openbox or the X utilities.
window_manager() {
    command -v openbox >/dev/null && command -v xwininfo >/dev/null && command -v xprop >/dev/null ||
        { echo "openbox or the X utilities (xwininfo, xprop) missing"; exit 77; }
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    for i in $(seq 1 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "the window manager never came up" >&2
    return 1
}

# The outer edge of a window, "x y width height": the frame the window
# manager put around it, or the window itself without one. Waits (up to a
# minute) until the window is mapped and its outer edge stays put.
frame() {
    local root previous="" now w parent
    root=$(xwininfo -root | sed -nE 's/.*Window id: (0x[0-9a-f]+).*/\1/p')
    for i in $(seq 1 600); do
        w=$(printf '0x%x' "$1")
        now=""
        if xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            while parent=$(xwininfo -tree -id "$w" 2>/dev/null |
                sed -nE 's/.*Parent window id: (0x[0-9a-f]+).*/\1/p') &&
                [ -n "$parent" ] && [ "$parent" != "$root" ]; do
                w=$parent
            done
            now=$(xwininfo -id "$w" 2>/dev/null |
                sed -nE 's/.*(Absolute upper-left [XY]|Width|Height): +(-?[0-9]+).*/\2/p' | xargs)
        fi
        [ -n "$now" ] && [ "$now" = "$previous" ] && { echo "$now"; return 0; }
        previous=$now
        sleep 0.1
    done
    echo "window $1 never settled" >&2
    return 1
}

# The size of a window's own area, "width height", without its frame.
client_size() {
    xwininfo -id "$(printf '0x%x' "$1")" | sed -nE 's/.*(Width|Height): +([0-9]+).*/\2/p' | xargs
}
