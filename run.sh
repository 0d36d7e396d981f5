#!/bin/sh
# Builds the tool and starts it on your X display, next to a simulated device or alone for a real one; the
# set-up on a fresh Debian 12 machine included. Its usage text below describes the options.
set -eu
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
. scripts/common.sh

usage() {
    cat <<'EOF'
Usage: ./run.sh [--real]
Builds the tool and starts it on your X display; set-up on a fresh Debian 12 machine included. Run it as root
from a terminal of your desktop session, e.g. "sudo ./run.sh" (sudo keeps DISPLAY and XAUTHORITY).
  ./run.sh          the tool next to a simulated device in a private network namespace, at 127.0.0.1:
                    double-click the first number of IP and type 127, double-click the second and type
                    0.0.1, press Connect
  ./run.sh --real   the tool alone, for a device on your network, with the settings you stored for it
                    (the first run prints the Dravik_Settings commands); WINEPREFIX chooses where they are
                    kept, build/wineprefix-real unless set
  ./run.sh --help   this text
Wine shows the classic look, which starts in a fraction of a second; DRAVIK_WINE_THEME=on gives Wine's own
theme (about 4 s to start). The run ends when you close the tool's window.
EOF
}

fail() {
    echo "run: $*" >&2
    exit 1
}

mode=device
case ${1-} in
    "") ;;
    --real) mode=real ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
esac
[ $# -le 1 ] || { usage >&2; exit 2; }

# Never a display of its own: a window nobody sees is no use here.
[ -n "${DISPLAY-}" ] ||
    fail "no X display (DISPLAY is empty): start run.sh from a terminal of your desktop session, or name the
     display, e.g. DISPLAY=:0 XAUTHORITY=/home/you/.Xauthority ./run.sh"
unset DRAVIK_XVFB
# sudo keeps XAUTHORITY only when it is set; a session that leaves it unset keeps its cookie in ~/.Xauthority.
if [ -z "${XAUTHORITY-}" ] && [ -n "${SUDO_USER-}" ]; then
    home=$(getent passwd "$SUDO_USER" | cut -d: -f6)
    [ -f "$home/.Xauthority" ] && export XAUTHORITY="$home/.Xauthority"
fi
if [ "$mode" = device ]; then
    case $DISPLAY in
        :* | unix:*) ;;
        *) fail "DISPLAY=$DISPLAY goes over the network, which the simulated device's private network cannot
     reach; use a local display (not one forwarded by ssh -X), or ./run.sh --real" ;;
    esac
fi

scripts/install-packages.sh
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/install-packages.sh installs it)"
xdotool getdisplaygeometry >/dev/null 2>&1 ||
    fail "cannot open the X display $DISPLAY as $(id -un). Run run.sh from your desktop session's terminal
     with sudo, give the session's cookie file (XAUTHORITY=/path/to/.Xauthority), or let root in with
     \"xhost +SI:localuser:root\" typed as the desktop's user."
BUILD_NATIVE=0 scripts/build.sh

if [ "$mode" = device ]; then
    # The namespace covers /run with an empty file system of its own, and a desktop may keep its cookie file
    # there (GNOME does): a private copy in /tmp stays in sight.
    cookies=${XAUTHORITY:-$HOME/.Xauthority}
    copy=$(mktemp /tmp/dravik-xauth.XXXXXX)
    trap 'rm -f "$copy"' EXIT
    # The device's namespace ends the run on a signal; the copy goes after it.
    trap ':' INT TERM HUP
    if [ -f "$cookies" ]; then
        cat "$cookies" >"$copy"
    fi
    export XAUTHORITY="$copy"
    status=0
    with_device_and_wine scripts/run-with-device.sh || status=$?
    exit "$status"
fi

# --real: no namespace and no simulated device; Wine and the tool as on any desktop.
use_wine "$top/build/wineprefix-real"
apply_wine_theme

shown=$(wine "$settings_exe" --show 2>/dev/null | tr -d '\r') || true
if ! echo "$shown" | grep -q '^fingerprint: SHA256:' || ! echo "$shown" | grep -q '^password: stored'; then
    store="WINEPREFIX=$WINEPREFIX WINEDEBUG=$WINEDEBUG wine $settings_exe"
    cat >&2 <<EOF
run: the tool has no settings for your device yet (Wine prefix $WINEPREFIX). Store them once:
  1. On the device, print the fingerprint line of its host key:
       ssh-keygen -lf /etc/ssh/ssh_host_ed25519_key.pub
  2. Here, store that whole line, then root's password on the device (typed without echo):
       $store --host-key "256 SHA256:... root@device (ED25519)"
       $store --password
  3. Check them, then start the tool again with ./run.sh --real:
       $store --show
EOF
    exit 1
fi
echo "run: starting the tool with the settings stored in $WINEPREFIX; enter your device's address into IP"
echo "     (double-click each number and type its own), press Connect; close the window to stop."
exec wine "$tool_exe"
