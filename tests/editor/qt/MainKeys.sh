#!/usr/bin/env bash
# Keys typed on the X keyboard into the real main window on a virtual display,
# as a user types them (X delivers Ctrl+Shift+Tab as Backtab with Ctrl and
# Shift, the keypad's keys with the keypad's mark):
# - Ctrl+Tab and Ctrl+Shift+Tab each move one page in the usage window (F4)
#   and in the memory monitor (F9, against a simulated controller), and the
#   monitor's grid does not take Ctrl+Shift+Tab (its current cell stays);
# - with Num Lock off (as Xvfb starts) the keypad's Home, End and arrows move
#   the grid's cursor, its Enter opens the entry dialog and confirms it, its
#   Del deletes the selection, Ctrl with its Del and Ins deletes and inserts
#   a column;
# - the focused mnemonic pane keeps the editing keys from the ladder, also
#   Ctrl+Y, which is no key of X's text boxes.
#   MainKeys.sh MAIN_KEYS_DEMO DATA_DIR
set -euo pipefail
demo="$1"
data="$2"

source "$(dirname "$0")/../../support/VirtualDisplay.sh"
cp "$data"/kz*.ini "$VXTORVIN_PROGDIR"/

"$demo" >"$work/out.log" 2>"$work/err.log" &
pids+=($!)

main=$(line '^main window [0-9]+ at ')
id=$(awk '{print $3}' <<<"$main")
xdotool windowfocus --sync "$id"
state grid 'grid cursor 1 0 selection 1 0 1 0 focus yes'
state cells 'cells 1,0=X0 2,0=X1'

# The usage window: its pages are the usage, the comments and "close".
typed "$id" F4
usage=$(line '^usage shown window [0-9]+ page 0 focus inside$')
w=$(awk '{print $4}' <<<"$usage")
typed "$w" ctrl+Tab
state usage "usage shown window $w page 1 focus inside"
typed "$w" ctrl+shift+Tab
state usage "usage shown window $w page 0 focus inside"
typed "$w" ctrl+shift+Tab  # back from the first page: "close" closes it
state usage "usage hidden"
echo "the usage window: Ctrl+Tab and Ctrl+Shift+Tab move one page each"

# The memory monitor: X, Y, ... and "close". Y's grid gets its first cell
# as its page is shown, and keeps it: the grid does not take Ctrl+Shift+Tab.
typed "$id" F9
monitor=$(line '^monitor shown window [0-9]+ page 0 focus inside ')
w=$(awk '{print $4}' <<<"$monitor")
state monitor "monitor shown window $w page 0 focus inside X 0,0 Y none"
typed "$w" ctrl+Tab
state monitor "monitor shown window $w page 1 focus inside X 0,0 Y 0,0"
typed "$w" ctrl+shift+Tab
state monitor "monitor shown window $w page 0 focus inside X 0,0 Y 0,0"
typed "$w" ctrl+Tab
state monitor "monitor shown window $w page 1 focus inside X 0,0 Y 0,0"
typed "$w" ctrl+Tab
state monitor "monitor shown window $w page 2 focus inside X 0,0 Y 0,0"
typed "$w" ctrl+shift+Tab
state monitor "monitor shown window $w page 1 focus inside X 0,0 Y 0,0"
typed "$w" ctrl+shift+Tab
state monitor "monitor shown window $w page 0 focus inside X 0,0 Y 0,0"
typed "$w" ctrl+shift+Tab  # back from the first page: "close" closes it
state monitor "monitor hidden"
echo "the memory monitor: Ctrl+Tab and Ctrl+Shift+Tab move one page each, the grid keeps its cell"

# The keypad with Num Lock off in the grid.
typed "$id" KP_End
state grid 'grid cursor 13 0 selection 13 0 13 0 focus yes'
typed "$id" KP_Home
state grid 'grid cursor 1 0 selection 1 0 1 0 focus yes'
typed "$id" KP_Down KP_Right
state grid 'grid cursor 2 1 selection 2 1 2 1 focus yes'
typed "$id" KP_Up KP_Left
state grid 'grid cursor 1 0 selection 1 0 1 0 focus yes'
echo "the keypad's Home, End and arrows move the grid's cursor"

# Enter on X0 opens the entry dialog; there Enter confirms X5.
typed "$id" KP_Enter
entry=$(line '^windows .*FunInputFrm [0-9]+')
w=$(sed -E 's/.*FunInputFrm ([0-9]+).*/\1/' <<<"$entry")
typed "$w" ctrl+a shift+x 5 KP_Enter
state cells 'cells 1,0=X5 2,0=X1'
state windows 'windows none'
state grid 'grid cursor 2 0 selection 2 0 2 0 focus no'
echo "the keypad's Enter opens the entry dialog and confirms it"

# Ctrl+Del and Ctrl+Ins delete and insert a column; Del deletes the
# selection.
typed "$id" KP_Left
state grid 'grid cursor 1 0 selection 1 0 1 0 focus yes'
typed "$id" ctrl+KP_Delete
state cells 'cells 1,0=X1'
typed "$id" ctrl+KP_Insert
state cells 'cells 2,0=X1'
echo "the keypad's Del and Ins with Ctrl delete and insert a column"
typed "$id" shift+Right
state grid 'grid cursor 2 0 selection 1 0 2 0 focus yes'
typed "$id" KP_Delete
state cells 'cells none'
echo "the keypad's Del deletes the selection"

# The focused mnemonic pane takes the keys that would edit a text and does
# nothing with them, also Ctrl+Y, which X's text boxes do not know as a key
# of theirs; typed in the grid, Ctrl+Y redoes there.
typed "$id" ctrl+z
state cells 'cells 2,0=X1'
places=$(line '^places ')
read -r gx gy <<<"$(sed -E 's/.* cell 1 0 (-?[0-9]+ -?[0-9]+) .*/\1/' <<<"$places")"
read -r mx my <<<"$(sed -E 's/.* memo1 (-?[0-9]+ -?[0-9]+)$/\1/' <<<"$places")"
xdotool mousemove "$mx" "$my" click 1
state memo1 'memo1 focus yes selected 0'
xdotool key --clearmodifiers ctrl+y ctrl+x ctrl+v ctrl+a
line '^memo1 focus yes selected [1-9]' >/dev/null
state cells 'cells 2,0=X1'
xdotool mousemove "$gx" "$gy" click 1
state grid 'grid cursor 1 0 selection 1 0 1 0 focus yes'
xdotool key --clearmodifiers ctrl+y
state cells 'cells none'
echo "the mnemonic pane keeps Ctrl+Y, Ctrl+X and Ctrl+V from the ladder"
