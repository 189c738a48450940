#!/usr/bin/env bash
# The virtual display of the tests on X is their own: VirtualDisplay.sh
# brings up an X server and a window manager of its own, no client of its
# connects to another server, and at its exit its server and window manager
# have ended, beside
# - all the while, X servers that listen only on the abstract socket of a
#   display (they leave no file in /tmp, as a server of another container on
#   the same network does), on the eight lowest free numbers and on eight
#   from 90 up;
# - in a round of their own each, neighbours of one kind (below) on the
#   numbers a test's server would otherwise take: the lowest free one (where
#   a server that picks its number itself lands) and the first free one of
#   the tests' range. The tests' choice passes over each, the test's display
#   is none of them, and after it has ended each still answers on its own
#   socket, with its own key, to the first client it sees (a lock file alone
#   still names its process);
# - two tests that start at the same moment: each gets a display of its own.
#   OwnDisplay.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xauth >/dev/null &&
    command -v openbox >/dev/null && command -v xprop >/dev/null ||
    { echo "Xvfb, xauth, xdotool, openbox or xprop missing"; exit 77; }
free="$here/FreeDisplay.sh"

# The kinds of neighbour and how each runs: Xvfb's options, or "lock".
declare -A runs=(
    [desktop]="-nolisten local"         # its socket file only, and its lock file: a hardened desktop
    [file]="-nolock -nolisten local"    # its socket file only
    [abstract]="-nolock -nolisten unix" # its abstract socket only
    [lock]="lock"                       # a lock file alone that names a live process (this script)
)

others=$(mktemp -d)
servers=() round=() locks=() starting=""
# Ends the servers and waits for them.
end_servers() {
    for s in "$@"; do kill "$s" 2>/dev/null || true; done
    for s in "$@"; do wait "$s" 2>/dev/null || true; done
}
# Takes the lock file of display n for this script (it names the script's
# process), so that no other run starts a server there; fails when the file
# is there already.
take_lock() {
    (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$1-lock") 2>/dev/null || return 1
    locks+=("$1")
}
# Gives the lock files of this script back (all, or those of the numbers).
release_locks() {
    local kept=() n
    for n in "${locks[@]}"; do
        if [ $# -eq 0 ] || [[ " $* " = *" $n "* ]]; then rm -f "/tmp/.X$n-lock"; else kept+=("$n"); fi
    done
    locks=("${kept[@]}")
}
trap 'end_servers "${servers[@]}" "${round[@]}" $starting; release_locks; rm -rf "$others"' EXIT

# Starts a neighbour on display n (Xvfb's options, or "lock") and waits, up
# to a minute by the clock, until it takes connections; fails when another
# run took the number meanwhile. A server without a lock file starts under
# one of this script, given back once it listens. It has a key of its own,
# and logs every client that tries it.
neighbour() {
    local n=$1 state="" deadline=$((SECONDS + 60))
    shift
    [ "$1" = lock ] && { take_lock "$n"; return; }
    [[ " $* " = *" -nolock "* ]] && { take_lock "$n" || return 1; }
    : >"$others/$n.auth"
    xauth -q -f "$others/$n.auth" add ":$n" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    Xvfb ":$n" -sigstop -noreset -auth "$others/$n.auth" "$@" -nolisten tcp -audit 4 \
        -screen 0 8x8x24 >"$others/$n.log" 2>&1 &
    starting=$!
    while [ "$SECONDS" -lt "$deadline" ]; do
        state=$(sed -nE 's/^State:[[:space:]]+([A-Za-z]).*/\1/p' "/proc/$starting/status" 2>/dev/null)
        [ "$state" = T ] || [ "$state" = Z ] || [ -z "$state" ] && break
        sleep 0.1
    done
    release_locks "$n"
    if [ "$state" = T ]; then
        kill -CONT "$starting"
        round+=("$starting")
        starting=""
        return 0
    fi
    end_servers "$starting"
    starting=""
    return 1
}
# Places a neighbour on the first number from FIRST (empty: the tests'
# range) that no server holds, on the next when another run took it; the
# number in `placed`.
#   place FIRST HOW...
place() {
    local first=$1 n
    shift
    for try in 1 2 3 4 5 6 7 8; do
        n=$("$free" $first)
        neighbour "$n" "$@" && { placed=$n; return 0; }
        first=$((n + 1))
    done
    echo "FAILED: no display number for a neighbour ($*)"
    exit 1
}

failed=0
fail() { echo "FAILED: $*"; failed=1; }
# The helper in a shell of its own, as a test sources it; it reports its
# display and processes, and ends. Checks its screen and that its processes
# have ended.
own_display() {
    report=$(bash -c '
        set -euo pipefail
        source "$1/VirtualDisplay.sh"
        window_manager
        echo "display $DISPLAY server ${xserver:-?} wm ${wm:-?} geometry $(xdotool getdisplaygeometry)"
    ' _ "$here" </dev/null)
    echo "$report"
    read -r _ display _ server _ manager _ width height <<<"$report"
    [ "$width $height" = "1280 900" ] || fail "the screen is $width x $height"
    for p in "$server" "$manager"; do
        kill -0 "$p" 2>/dev/null && fail "process $p outlived the test"
    done
    return 0
}
# Whether a client tried the server on display n; prints its log if so.
tried() {
    grep -qE 'client [0-9]+ (connected|rejected)' "$others/$1.log" || return 1
    cat "$others/$1.log"
}

taken=()
for start in 0 90; do
    placed=$((start - 1))
    for i in 1 2 3 4 5 6 7 8; do
        place $((placed + 1)) ${runs[abstract]}
        taken+=("$placed")
    done
done
servers=("${round[@]}") round=()
echo "other servers on displays ${taken[*]}"

for kind in desktop file abstract lock; do
    place 0 ${runs[$kind]}
    near=("$placed")
    place "" ${runs[$kind]}
    near+=("$placed")
    echo "$kind neighbours on displays ${near[*]}"
    for n in "${near[@]}"; do
        [ "$("$free" "$n")" = "$n" ] && fail "the tests' choice takes :$n from the $kind neighbour"
    done
    own_display
    for n in "${taken[@]}"; do
        [ ":$n" = "$display" ] && fail "the display $display is another server's"
    done
    for n in "${near[@]}"; do
        [ ":$n" = "$display" ] && fail "the display $display is the $kind neighbour's"
        if [ "$kind" = lock ]; then
            [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$$" ] ||
                fail "the lock file of :$n no longer names its process"
            continue
        fi
        tried "$n" && fail "a client of the test tried the $kind neighbour on :$n"
        [ "$kind" = abstract ] || [ -S "/tmp/.X11-unix/X$n" ] ||
            fail "the socket file of the $kind neighbour on :$n is gone"
        [ "$(DISPLAY=":$n" XAUTHORITY="$others/$n.auth" xdotool getdisplaygeometry 2>&1)" = "8 8" ] ||
            fail "the $kind neighbour on :$n no longer answers"
    done
    end_servers "${round[@]}"
    round=()
    release_locks
done

for n in "${taken[@]}"; do
    tried "$n" && fail "a client of the test tried the other server on :$n"
done

# Two tests started at the same moment: they choose the same number, and
# the one whose server finds the lock file taken tries the next. Each keeps
# its display until both have told theirs (on a busy machine one would
# otherwise end before the other starts, and both rightly take one number).
pair=()
for t in 0 1; do
    bash -c '
        set -euo pipefail
        until [ -e "$2/go" ]; do sleep 0.01; done
        source "$1/VirtualDisplay.sh"
        echo "$DISPLAY $xserver" >"$2/pair$3.tmp"
        mv "$2/pair$3.tmp" "$2/pair$3"
        held=$SECONDS
        until [ -e "$2/done" ] || [ $((SECONDS - held)) -ge 60 ]; do sleep 0.01; done
    ' _ "$here" "$others" "$t" </dev/null &
    pair+=($!)
done
touch "$others/go"
start=$SECONDS
until [ -s "$others/pair0" ] && [ -s "$others/pair1" ]; do
    [ $((SECONDS - start)) -lt 60 ] || break
    sleep 0.05
done
read -r first firstserver <"$others/pair0" || true
read -r second secondserver <"$others/pair1" || true
touch "$others/done"
for t in 0 1; do
    wait "${pair[t]}" || fail "a test started beside another had no display of its own"
done
echo "two tests at once on displays ${first:-none} and ${second:-none}"
[ "${first:-}" != "${second:-}" ] || fail "two tests shared the display ${first:-}"
for p in ${firstserver:-} ${secondserver:-}; do
    kill -0 "$p" 2>/dev/null && fail "process $p outlived the test"
done

[ "$failed" -eq 0 ] && echo "the displays were the tests' own; the other servers saw no client"
exit "$failed"
