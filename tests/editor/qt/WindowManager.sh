#!/usr/bin/env bash
# The tool's windows under a window manager (openbox), driven through the X
# server as a user drives them:
# - each window that places itself stands with its outer edge, the frame the
#   window manager draws, where it is placed, on its first showing and on a
#   later one: the start page, the operand picker's device help, the memory monitor (F9), the block comment
#   (Ctrl+B), the colour dialog and the updater's window;
# - the system parameters stand where they are placed on their first showing
#   (a new project, the main window maximised as the tool starts it): they ask
#   for a place where their whole frame fits on the screen, a dialog's frame
#   and not the maximised main window's; dragged by their title bar, they
#   stand where the user left them on the next showing (F10); their showing
#   makes no X window inside the main window;
# - the borderless element entry dialog, opened by the element tool and by a
#   double click on a cell, stands at the cell and follows the mouse that
#   drags it by its background, twice after each opening.
#   WindowManager.sh WINDOW_MANAGER_DEMO UPDATE DATA_DIR
set -euo pipefail
demo="$1"
update="$2"
data="$3"

source "$(dirname "$0")/../../support/VirtualDisplay.sh"
window_manager
cp "$data"/kz*.ini "$VXTORVIN_PROGDIR"/

"$demo" >"$work/out.log" 2>"$work/err.log" &
pids+=($!)

read -r sw sh <<<"$(xdotool getdisplaygeometry)"
failed=0

# The latest report matching the pattern, whenever it was written (up to a
# minute).
latest() {
    local seen=0  # `line` reads it: the whole report
    line "$1"
}
# The X window of a window of the tool, once it shows after the last mark.
shown() { line "^window $1 shown [0-9]+$" | awk '{print $4}'; }
# Waits until a window of the tool is hidden after the last mark.
hidden() { line "^window $1 hidden$" >/dev/null; }
# Types keys once the window (its X id) has the keyboard.
#   keys ID KEY...
keys() {
    focused "$1"
    shift
    xdotool key "$@"
}
# The X windows inside a window, at any depth.
inner_windows() { xwininfo -tree -id "$(printf '0x%x' "$1")" | grep -cE '^ +0x' || true; }
# Checks that the outer edge of the window stands at x y.
#   stands WHAT ID X Y
stands() {
    local edge
    edge=$(frame "$2")
    read -r fx fy _ <<<"$edge"
    if [ "$fx $fy" = "$3 $4" ]; then
        echo "$1 stands at $3 $4"
    else
        echo "FAILED: $1 stands at $fx $fy instead of $3 $4" >&2
        failed=1
    fi
}
# Checks that the outer edge of the window lies wholly on the screen.
#   on_screen WHAT ID
on_screen() {
    local fx fy fw fh
    read -r fx fy fw fh <<<"$(frame "$2")"
    if [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ]
    then
        echo "the frame of $1 lies wholly on the screen: $fw x $fh at $fx $fy"
    else
        echo "FAILED: the frame of $1 ($fw x $fh at $fx $fy) leaves the $sw x $sh screen" >&2
        failed=1
    fi
}
# Checks that the window asked the window manager for the place x y for its
# outer edge (the position of its size hints: the window manager may have
# moved it since).
#   asked WHAT ID X Y
asked() {
    local place
    place=$(xprop -id "$2" WM_NORMAL_HINTS |
        sed -nE 's/.*(user|program) specified location: (-?[0-9]+), (-?[0-9]+).*/\2 \3/p')
    if [ "$place" = "$3 $4" ]; then
        echo "$1 asked for $3 $4"
    else
        echo "FAILED: $1 asked for '$place' instead of $3 $4" >&2
        failed=1
    fi
}
# Where a window centred across the screen by its own width begins.
centred() {
    local cw
    read -r cw _ <<<"$(client_size "$1")"
    echo $(((sw - cw) / 2))
}
# Drags the element entry dialog by its background (right of its comment
# field, between the buttons) and checks that it lands where the mouse took it.
#   drag_entry ID DX DY
drag_entry() {
    local x y
    read -r x y _ <<<"$(frame "$1")"
    drag $((x + 315)) $((y + 42)) "$2" "$3"
    stands "the element entry dialog dragged by $2 $3" "$1" $((x + $2)) $((y + $3))
}

main=$(latest '^main window [0-9]+$' | awk '{print $3}')

# The start page of a tool started without a project: centred across the
# screen, 100 pixels above the middle.
id=$(shown ForStart)
read -r _ ch <<<"$(client_size "$id")"
stands "the start page" "$id" "$(centred "$id")" $((sh / 2 - ch / 2 - 100))
mark
keys "$id" Escape
hidden ForStart

# A new project: its system parameters stand centred across the screen by
# their frame, their top edge 180 pixels down, or higher where the whole
# frame would not fit on the screen: they ask for that place themselves,
# counting a dialog's frame, which has sides and a grip that the maximised
# main window's lacks. Dragged by their title bar and closed, they show again
# (F10) where they were left. No showing makes X windows inside the main
# window.
state=$(xprop -id "$main" _NET_WM_STATE)
if grep -q _NET_WM_STATE_MAXIMIZED_VERT <<<"$state" && grep -q _NET_WM_STATE_MAXIMIZED_HORZ <<<"$state"
then
    echo "the main window is maximised"
else
    echo "FAILED: the main window is not maximised: $state" >&2
    failed=1
fi
inside=$(inner_windows "$main")
mark
keys "$main" ctrl+n
id=$(shown SystemSetFrm)
read -r _ _ fw fh <<<"$(frame "$id")"
top=$((sh - fh < 180 ? sh - fh : 180))
x=$(((sw - fw) / 2))
asked "the system parameters" "$id" "$x" "$top"
stands "the system parameters" "$id" "$x" "$top"
on_screen "the system parameters" "$id"
drag $((x + fw / 2)) $((top + 8)) -200 -90
stands "the system parameters dragged by their title bar" "$id" $((x - 200)) $((top - 90))
mark
keys "$id" Return
hidden SystemSetFrm
for showing in next last; do
    mark
    keys "$main" F10
    id=$(shown SystemSetFrm)
    stands "the system parameters ($showing showing)" "$id" $((x - 200)) $((top - 90))
    mark
    keys "$id" Escape
    hidden SystemSetFrm
done
now=$(inner_windows "$main")
if [ "$now" = "$inside" ]; then
    echo "the system parameters made no X window inside the main window ($now)"
else
    echo "FAILED: the X windows inside the main window went from $inside to $now" >&2
    failed=1
fi

# The element tool opens the entry dialog at the first cell: dragged twice.
read -r tx ty <<<"$(latest '^tool FxToolBarButton1 ' | awk '{print $3, $4}')"
cell=$(latest "^cell [0-9]+ [0-9]+ left [0-9]+ holds ''$")
read -r cx cy <<<"$(awk '{print $2, $3}' <<<"$cell")"
left=$(awk '{print $5}' <<<"$cell")
mark
xdotool mousemove "$tx" "$ty" click 1
id=$(shown FunInputFrm)
read -r ex ey _ <<<"$(frame "$id")"
stands "the element entry dialog of the first cell" "$id" "$left" "$ey"
drag_entry "$id" 100 80
drag_entry "$id" -150 60
mark
focused "$id"
xdotool type X0
xdotool key Return
hidden FunInputFrm
latest "^cell $cx $cy left $left holds 'X0+'$" >/dev/null

# A double click on the cell's contact opens it again, at the cell, not
# where it was dragged: dragged twice again.
mark
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 100 1
id=$(shown FunInputFrm)
stands "the element entry dialog opened again" "$id" "$ex" "$ey"
drag_entry "$id" 120 -40
drag_entry "$id" -60 90

# Its "..." opens the operand picker, whose help button (Alt+H) shows the
# device help centred on the screen, on its first showing and the next one.
read -r x y _ <<<"$(frame "$id")"
mark
xdotool mousemove $((x + 315)) $((y + 17)) click 1
picker=$(shown canzhao)
for showing in first next; do
    mark
    keys "$picker" alt+h
    help=$(shown ForHelp)
    read -r _ ch <<<"$(client_size "$help")"
    stands "the device help ($showing showing)" "$help" "$(centred "$help")" $(((sh - ch) / 2))
    mark
    keys "$help" Escape
    hidden ForHelp
done
mark
keys "$picker" Escape
hidden canzhao
mark
keys "$id" Escape
hidden FunInputFrm

# The memory monitor (F9, closed by the window manager's Alt+F4), the block
# comment (Ctrl+B, closed by Esc) and the colour dialog (its menu item, closed
# by Esc), each shown twice.
for showing in first next; do
    mark
    keys "$main" F9
    id=$(shown MonitorFrm)
    stands "the memory monitor ($showing showing)" "$id" "$(centred "$id")" 100
    mark
    keys "$id" alt+F4
    hidden MonitorFrm
done
for showing in first next; do
    mark
    keys "$main" ctrl+b
    id=$(shown BlockExegesisFrm)
    stands "the block comment ($showing showing)" "$id" "$(centred "$id")" 100
    mark
    keys "$id" Escape
    hidden BlockExegesisFrm
done
for showing in first next; do
    mark
    keys "$main" alt+i
    line '^menu N50 open$' >/dev/null
    xdotool key d
    id=$(shown SelfhoodColorFrm)
    stands "the colour dialog ($showing showing)" "$id" "$(centred "$id")" 80
    mark
    keys "$id" Escape
    hidden SelfhoodColorFrm
done

# The updater's window: centred across the screen, 180 pixels down.
"$update" >"$work/update.log" 2>&1 &
pids+=($!)
id=$(xdotool search --sync --onlyvisible --pid "$!" | head -1)
stands "the updater's window" "$id" "$(centred "$id")" 180

exit "$failed"
