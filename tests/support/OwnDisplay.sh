#!/usr/bin/env bash
# The virtual display of the tests on X is their own: beside X servers that
# listen only on the abstract socket of a display (they leave no file in /tmp,
# as a server of another container on the same network does), on the lowest
# free numbers and on those from 90 up, VirtualDisplay.sh brings up an X
# server and a window manager of its own, no client of its connects to
# another server, and at its exit its server and window manager have ended.
#   OwnDisplay.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xauth >/dev/null &&
    command -v openbox >/dev/null && command -v xprop >/dev/null ||
    { echo "Xvfb, xauth, xdotool, openbox or xprop missing"; exit 77; }

others=$(mktemp -d)
decoys=()
trap 'for d in "${decoys[@]}"; do kill "$d" 2>/dev/null || true; done; wait; rm -rf "$others"' EXIT

# A server on the display's abstract socket only, with no lock file; it logs
# every client that connects. Taken when it listens; a number another server
# holds is passed over.
taken=()
decoy() {
    Xvfb ":$1" -nolock -nolisten tcp -nolisten unix -audit 4 -screen 0 8x8x24 \
        -displayfd 3 3>"$others/$1.ready" >"$others/$1.log" 2>&1 &
    local pid=$!
    decoys+=("$pid")
    for i in $(seq 1 600); do
        [ -s "$others/$1.ready" ] && { taken+=("$1"); return 0; }
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
}
# Eight from 0 up and eight from 90 up, each on a number no server holds yet.
for start in 0 90; do
    n=$start
    while [ "${#taken[@]}" -lt $((start == 0 ? 8 : 16)) ]; do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || decoy "$n"
        n=$((n + 1))
    done
done
echo "other servers on displays ${taken[*]}"

# The helper in a shell of its own, as a test sources it; it reports its
# display and processes, and ends.
report=$(bash -c '
    set -euo pipefail
    source "$1/VirtualDisplay.sh"
    window_manager
    echo "display $DISPLAY server ${xserver:-?} wm ${wm:-?} geometry $(xdotool getdisplaygeometry)"
' _ "$here")
echo "$report"
read -r _ display _ server _ manager _ width height <<<"$report"

failed=0
for n in "${taken[@]}"; do
    [ ":$n" = "$display" ] && { echo "FAILED: the display $display is another server's"; failed=1; }
    if grep -q 'connected' "$others/$n.log"; then
        echo "FAILED: a client connected to the other server on :$n:"
        cat "$others/$n.log"
        failed=1
    fi
done
[ "$width $height" = "1280 900" ] || { echo "FAILED: the screen is $width x $height"; failed=1; }
for p in "$server" "$manager"; do
    kill -0 "$p" 2>/dev/null && { echo "FAILED: process $p outlived the test"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "the display $display is the test's own; the others saw no client"
exit "$failed"
