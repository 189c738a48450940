#!/usr/bin/env bash
# F8 in the main window started as vxTorvin starts it, run by a user who is
# not in the serial device's group (user 65534 with no groups), with COM1 a
# device of root and the group dialout (mode 0660): one message box comes up,
# naming the device, the group and how to join it (its text is read from the
# program's report of each message).
#   OpenRefused.sh OPEN_REFUSED_DEMO PROJECT_TOOL DATA_DIR
set -euo pipefail
demo="$1"
tool="$2"
data="$3"
[ "$(id -u)" = 0 ] || { echo "needs root to run the tool as another user"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv missing"; exit 77; }
getent group dialout >/dev/null || { echo "no group dialout"; exit 77; }
source "$(dirname "$0")/../../support/VirtualDisplay.sh"
cp "$data"/kz*.ini "$VXTORVIN_PROGDIR"/

# The device: a serial port's node (major 4, minor 64, as ttyS0) of our own.
mknod "$work/ttyPLC" c 4 64 2>/dev/null || { echo "cannot make a device node here"; exit 77; }
chown root:dialout "$work/ttyPLC"
chmod 0660 "$work/ttyPLC"

# The user's folders, project and X key are the user's; the rest is read.
"$tool" write "$work/A.PSP" 1,0,5
chmod 0755 "$work"
cp "$XAUTHORITY" "$work/user.xauthority"
chown -R 65534:65534 "$VXTORVIN_WINDIR" "$VXTORVIN_PROGDIR" "$HOME" "$work/A.PSP" \
    "$work/user.xauthority"

# A window whose title matches (see window() beside the display), with the
# program's logs when it never comes.
shown_window() { window "$1" || { cat "$work/out.log" "$work/err.log" >&2; return 1; }; }

: >"$work/out.log"
VXTORVIN_COM1="$work/ttyPLC" XAUTHORITY="$work/user.xauthority" \
    setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$demo" "$work/A.PSP" >"$work/out.log" 2>"$work/err.log" &
pids+=($!)
main=$(shown_window "A.PSP")
deadline=$((SECONDS + 60))
until xdotool windowfocus --sync "$main" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "the main window takes no focus"; exit 1; }
    sleep 0.1
done
xdotool key --clearmodifiers F8

said=$(line '^message ')
window "^KZ6-Quillary$" >/dev/null  # the box, titled with the product's name alone
for part in "串口 COM1 无法打开 ！" "没有使用 $work/ttyPLC 的权限" "只有 dialout 组的用户可以使用它" \
    "sudo usermod -aG dialout \$USER" "注销并重新登录"; do
    grep -qF -- "$part" <<<"$said" || { echo "the box lacks: $part"; echo "$said"; exit 1; }
done
[ "$(grep -c '^message ' "$work/out.log")" = 1 ] || { echo "more than one box"; cat "$work/out.log"; exit 1; }
echo "F8 by a user without the group: one box names the group dialout and how to join it"
