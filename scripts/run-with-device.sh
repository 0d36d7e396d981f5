#!/bin/sh
# The tool next to the simulated device, on the caller's display: stores the device's root password and host
# key for the tool, as a user does with Dravik_Settings, then runs the tool until its window is closed.
# run.sh calls it inside tests/device/with-device.sh and scripts/with-wine.sh.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
settings="$top/build/windows/settings/Dravik_Settings.exe"
tool="$top/build/windows/app/Dravik_Orsany.exe"

fail() {
    echo "run-with-device: $*" >&2
    exit 1
}

[ -n "${DEVICE_STATE_DIR-}" ] || fail "call it through run.sh: it needs the simulated device"
# The caller's display, reached through /tmp/.X11-unix: this namespace has a network of its own.
xdotool getdisplaygeometry >/dev/null 2>&1 ||
    fail "cannot open the X display $DISPLAY from inside the device's namespace (see run.sh)"

# The device's host keys are made anew for every run, so the settings are stored anew too.
printf '%s\n' "$DEVICE_ROOT_PASSWORD" |
    wine "$settings" --host-key "$DEVICE_HOSTKEY_ED25519_LINE" --password >/dev/null ||
    fail "Dravik_Settings could not store the settings"

cat <<NOTE
The simulated device listens at $DEVICE_MAIN_HOST (SSH, root; its password and host key are stored for the tool).
Type $DEVICE_MAIN_HOST into IP and press Connect; close the window to stop.
NOTE
wine "$tool"
