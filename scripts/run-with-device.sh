#!/bin/sh
# The tool next to the simulated device, on the caller's display: stores the device's root password and host
# key for the tool, as a user does with Dravik_Settings, then runs the tool until its window is closed.
# run.sh calls it inside tests/device/with-device.sh and scripts/with-wine.sh.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"

fail() {
    echo "run-with-device: $*" >&2
    exit 1
}

[ -n "${DEVICE_STATE_DIR-}" ] || fail "call it through run.sh: it needs the simulated device"
# The caller's display, reached through /tmp/.X11-unix: this namespace has a network of its own.
xdotool getdisplaygeometry >/dev/null 2>&1 ||
    fail "cannot open the X display $DISPLAY from inside the device's namespace (see run.sh)"

store_device_settings || fail "Dravik_Settings could not store the settings"

# Under Wine the address control drops what is typed after a field's third digit, so a whole address typed
# over the default one leaves 127.168.1.100; a double-click selects one field's number.
cat <<NOTE
The simulated device listens at $DEVICE_MAIN_HOST (SSH, root; its password and host key are stored for the tool).
Enter $DEVICE_MAIN_HOST into IP: double-click its first number and type 127, double-click the second and type
0.0.1 (a dot after a short number moves on to the next one). Press Connect; close the window to stop.
NOTE
wine "$tool_exe"
