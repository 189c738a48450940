# Sourced by the tests that drive real programs on a virtual display with
# xdotool. Leaves: $work, a folder removed at exit; $pids, processes ended at
# exit (append to it); the tool's folders and HOME inside $work; DISPLAY on an
# X server of our own, XAUTHORITY with its key. Exits with 77 (skipped)
# without Xvfb, xauth or xdotool.
# `window_manager` starts openbox on it; `frame` reads a window's outer edge;
# `focused` waits for a window to have the keyboard.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xauth >/dev/null ||
    { echo "Xvfb, xauth or xdotool missing"; exit 77; }

work=$(mktemp -d)
pids=()
xserver="" wm=""

# The state of a process, one letter (T: stopped), empty once it has gone.
process_state() { sed -nE 's/^State:[[:space:]]+([A-Za-z]).*/\1/p' "/proc/$1/status" 2>/dev/null; }
# Whether the process runs (an ended child not yet waited for does not).
running() {
    local state
    state=$(process_state "$1")
    [ -n "$state" ] && [ "$state" != Z ]
}
# Ends a process and waits for it: asked first (and woken, should it have
# stopped itself), killed after ten seconds by the clock.
finish() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    kill -CONT "$1" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while running "$1" && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    running "$1" && kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null || true
}
cleanup() {
    for p in "${pids[@]}"; do finish "$p"; done
    finish "$wm"
    finish "$xserver"
    rm -rf "$work"
}
trap cleanup EXIT
export VXTORVIN_WINDIR="$work/win" VXTORVIN_PROGDIR="$work/prog" HOME="$work/home"
mkdir -p "$VXTORVIN_WINDIR" "$VXTORVIN_PROGDIR" "$HOME"
unset QT_QPA_PLATFORM

# The server runs on a display number that no other X server holds, from
# 100 up (FreeDisplay.sh says which, and why there), and holds the number's
# lock file. It stops itself once it takes connections (-sigstop) and goes
# on when told. Another run may take the number between the choice and the
# start: the server then finds the lock file taken and ends at once, and the
# next free number is tried, up to eight numbers within a minute. It lets in
# only clients that hold our key: a display that answers a client without
# the key is another server's, one that answers with it ours. It does not
# reset when its last client leaves: a program that connects while it
# resets (the window manager after these checks) is turned away.
key=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY="$work/xauthority"
(umask 077 && : >"$XAUTHORITY" && : >"$work/server.auth")
xauth -q -f "$work/server.auth" add :0 . "$key"
: >"$work/xvfb.log"
display_failed() {
    echo "the virtual display $1; Xvfb printed:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}
free_display="$(dirname "${BASH_SOURCE[0]}")/FreeDisplay.sh"
number=$("$free_display") || display_failed "found no free number"
# Up to a minute by the clock for the server to take connections: a busy
# machine starts it slowly, and a program started before it is there dies
# at once.
deadline=$((SECONDS + 60))
for try in 1 2 3 4 5 6 7 8; do
    echo "Xvfb on :$number:" >>"$work/xvfb.log"
    Xvfb ":$number" -sigstop -auth "$work/server.auth" -noreset -screen 0 1280x900x24 \
        -nolisten tcp >>"$work/xvfb.log" 2>&1 &
    xserver=$!
    while running "$xserver" && [ "$(process_state "$xserver")" != T ] &&
        [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    running "$xserver" && break
    # It ended before it took connections, as a rule because the number was
    # taken meanwhile (its log tells): the next free one.
    wait "$xserver" 2>/dev/null || true
    xserver=""
    [ "$try" -lt 8 ] && [ "$SECONDS" -lt "$deadline" ] || display_failed "never came up"
    number=$("$free_display" $((number + 1))) || display_failed "found no free number"
done
[ "$(process_state "$xserver")" = T ] || display_failed ":$number never came up"
kill -CONT "$xserver"
export DISPLAY=":$number"
xauth -q add "$DISPLAY" . "$key"
xdotool getdisplaygeometry >/dev/null 2>&1 || display_failed "$DISPLAY does not let us in"
XAUTHORITY=/dev/null xdotool getdisplaygeometry >/dev/null 2>&1 &&
    display_failed "$DISPLAY answers without our key: it is another server"
running "$xserver" || display_failed "ended"

# The waits below last up to a minute by the clock (the shell's SECONDS),
# however slowly each look runs on a busy machine: a wait that fails must
# tell why well before ctest's limit of two minutes ends the test.

# A peer program's report: lines on "$work/out.log" (errors on err.log).
# `line` waits (up to a minute: a busy machine is slow) for a line matching
# the pattern written after the first `seen` lines and prints the last such
# line; `mark` skips what was written so far.
seen=0
line() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        found=$(tail -n +$((seen + 1)) "$work/out.log" | grep -aE "$1" | tail -1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    echo "no report: $1" >&2
    cat "$work/out.log" "$work/err.log" >&2
    return 1
}
# Waits (up to a minute by the clock: a busy machine starts programs slowly)
# for a viewable window whose title matches; prints its id. (A window found
# by name before it is mapped cannot take the focus: X refuses it with
# BadMatch.)
window() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window named $1" >&2
    return 1
}
mark() { seen=$(wc -l <"$work/out.log"); }
# Gives the window (its X id) the keyboard and types the keys into it, one
# by one, as a user types them.
typed() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers "$@"
}
# Waits (up to a minute) until the latest report that starts with the first
# word is the given line, whenever it was written.
state() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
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

# Starts a window manager (openbox) on the display and waits (up to a
# minute) until it runs: windows then get frames and are reparented, as on a
# user's desktop. The one running must be the process started here. Exits
# with 77 (skipped) without openbox or the X utilities.
window_manager() {
    command -v openbox >/dev/null && command -v xwininfo >/dev/null && command -v xprop >/dev/null ||
        { echo "openbox or the X utilities (xwininfo, xprop) missing"; exit 77; }
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        running "$wm" || break
        [ "$(xprop -root _OPENBOX_PID 2>/dev/null | sed -nE 's/.* = ([0-9]+)$/\1/p')" = "$wm" ] &&
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "the window manager never came up; openbox printed:" >&2
    cat "$work/openbox.log" >&2
    return 1
}

# Waits (up to a minute) until the window (its X id, decimal) has the
# keyboard's focus: a key typed as a window closes goes to the window that
# has it.
focused() {
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    echo "window $1 never got the focus" >&2
    return 1
}

# The outer edge of a window, "x y width height": the frame the window
# manager put around it, or the window itself without one. Waits (up to a
# minute) until the window is mapped and its outer edge stays put.
frame() {
    local root previous="" now w parent
    root=$(xwininfo -root | sed -nE 's/.*Window id: (0x[0-9a-f]+).*/\1/p')
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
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
