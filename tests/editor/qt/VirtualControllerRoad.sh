#!/usr/bin/env bash
# The new user's walk with the virtual controller, on a virtual display, as
# the README tells it: Ctrl+F6 on the X keyboard, on the start page, starts
# the virtual controller with its window, the start page's examples button
# opens an example (the file box offers the first one; Return takes it), F6
# downloads the example into it, a click on its input X0 starts the motor
# (Y0 lights in its window) and F8 in the tool shows the coil Y0 lit, a
# click on X1 stops it and F8 follows; Ctrl+F6 again ends it.
#   VirtualControllerRoad.sh ROAD_DEMO CONTROLLER_DEMO PROGRAM_DIR DATA_DIR
set -euo pipefail
demo="$1"
controller="$2"
bin="$3"
data="$4"

command -v arm-none-eabi-gcc >/dev/null && command -v qemu-system-arm >/dev/null &&
    [ -f "$bin/Runtime/ST.ld" ] && [ -d "$bin/Examples" ] ||
    { echo "the GNU ARM tool chain, qemu or the run-time kit is not there"; exit 77; }
source "$(dirname "$0")/../../support/VirtualDisplay.sh"
cp "$data"/kz*.ini "$VXTORVIN_PROGDIR"/
cp -r "$bin/Examples" "$VXTORVIN_PROGDIR"/
ln -s "$bin/Runtime" "$VXTORVIN_PROGDIR"/Runtime
# The tool starts the window demo in vxController's place; both report here.
export VXTORVIN_LAUNCH_VXCONTROLLER="$controller" VX_CONTROLLER_REPORT="$work/out.log"
: >"$work/out.log"

VX_ROAD_FOLDER="$work" "$demo" >>"$work/out.log" 2>"$work/err.log" &
pids+=($!)

click() {
    xdotool mousemove "$1" "$2"
    xdotool click 1
}
# The place a report line ends with: "x y".
place() { sed -E 's/.* at ([0-9-]+) ([0-9-]+)$/\1 \2/' <<<"$1"; }

found=$(line '^main window [0-9]+$')
id=$(awk '{print $3}' <<<"$found")
# Ctrl+F6 on the start page, which stays.
found=$(line '^start page examples at ')
read -r x y <<<"$(place "$found")"
found=$(line '^windows .*TForStart=')
start=$(sed -E 's/.*TForStart=([0-9]+).*/\1/' <<<"$found")
typed "$start" ctrl+F6
state virtual 'virtual controller running link up'
line '^controller window [0-9]+$' >/dev/null
echo "Ctrl+F6 on the start page started the virtual controller with its window"

# The start page's examples button, then the file box's first example.
click "$x" "$y"
found=$(line '^windows .*QFileDialog=')
box=$(sed -E 's/.*QFileDialog=([0-9]+).*/\1/' <<<"$found")
typed "$box" Return
state coil 'coil Y0 dark'  # the example's ladder is shown
state 'start' 'start page hidden'
echo "the start page opened the example MotorStartStop"

typed "$id" F6
line '^save .* as ' >/dev/null
line '^message 下载完成 ！$' >/dev/null
state 'controller run' 'controller run on'
echo "F6 downloaded the example into it; it runs"

found=$(line '^controller input 0 at ')
read -r x y <<<"$(place "$found")"
click "$x" "$y"
state 'controller Y0' 'controller Y0 lit'
typed "$id" F8
state monitoring 'monitoring on'
state coil 'coil Y0 lit'
echo "X0 clicked in its window started the motor; F8 shows Y0 lit"

click "$x" "$y"  # X0 back off: the motor holds itself
found=$(line '^controller input 1 at ')
read -r x y <<<"$(place "$found")"
click "$x" "$y"
state 'controller Y0' 'controller Y0 dark'
state coil 'coil Y0 dark'
echo "X1 clicked stopped it; F8 followed"

typed "$id" F8
state monitoring 'monitoring off'
typed "$id" ctrl+F6
state virtual 'virtual controller ended link down'
echo "Ctrl+F6 again ended it"
grep -a '^message ' "$work/out.log" | grep -v '下载完成' && { echo "unexpected boxes" >&2; exit 1; }
exit 0
