#!/usr/bin/env bash
# Names a display number for a test's own X server: the lowest from FIRST
# (default 100) up to 999 that no X server holds. Fails when all are held.
#   FreeDisplay.sh [FIRST]
# A number is held by
# - its lock file, /tmp/.X<n>-lock, unless the file names a process that has
#   ended (a killed server leaves its file behind, and the next server on
#   the number takes it over);
# - its socket file, /tmp/.X11-unix/X<n>: a server that listens only there
#   (a hardened desktop, started with -nolisten local) would lose it to a
#   server started on its number, which replaces the file and deletes it at
#   exit. Any such file counts, also one with no listener in /proc/net/unix:
#   that table shows only this network's sockets, and a server of another
#   container may share /tmp;
# - its abstract socket, @/tmp/.X11-unix/X<n> in /proc/net/unix: a server of
#   another container on the same network leaves no file in /tmp, and
#   clients try that socket first.
# The choice starts at 100, above the numbers where desktops and remote
# sessions sit (display managers from 0, VNC from 1, forwarded ssh and xrdp
# sessions from 10): one of them that starts while a test holds its number
# would fail or land elsewhere. The server takes the number only with its
# lock file: of two runs that chose the same number at the same moment, one
# finds the lock taken, and tries the next number.
set -euo pipefail
first="${1:-100}"
[[ "$first" =~ ^[0-9]+$ ]] || { echo "FreeDisplay.sh: not a display number: $first" >&2; exit 2; }

# The abstract sockets of this network's X servers, one path a line.
abstract=$(awk '$NF ~ /^@\/tmp\/\.X11-unix\/X[0-9]+$/ { print $NF }' /proc/net/unix 2>/dev/null || true)

held() {
    local lock="/tmp/.X$1-lock" pid=""
    if [ -e "$lock" ]; then
        read -r pid <"$lock" 2>/dev/null || true
        # A file that names no process cannot be told stale: it counts.
        [[ "$pid" =~ ^[0-9]+$ ]] && [ "$pid" -gt 0 ] || return 0
        [ -e "/proc/$pid" ] && return 0
    fi
    [ -e "/tmp/.X11-unix/X$1" ] && return 0
    grep -qxF "@/tmp/.X11-unix/X$1" <<<"$abstract"
}

for ((n = first; n <= 999; n++)); do
    held "$n" || { echo "$n"; exit 0; }
done
echo "FreeDisplay.sh: every display number from $first to 999 is held" >&2
exit 1
