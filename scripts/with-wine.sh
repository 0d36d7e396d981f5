#!/bin/sh
# Runs CMD with a Wine of its own inside the current mount and network namespace: a private wineserver (Wine
# opens sockets in the wineserver, so it must live in the namespace whose loopback the tool should reach), the
# project's Wine prefix (WINEPREFIX, build/wineprefix unless set) in the classic look unless
# DRAVIK_WINE_THEME=on, and an Xvfb display when there is no display or DRAVIK_XVFB=1.
# Usage: scripts/with-wine.sh CMD [ARGS...]   (call it inside a namespace made by tests/device/with-device.sh)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/common.sh"

# A wineserver outside this namespace must never serve us: give Wine a server directory of its own.
server_dir="/tmp/.wine-$(id -u)"
mkdir -p "$server_dir"
mount -t tmpfs -o mode=0700 tmpfs "$server_dir"

xvfb_pid=""
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    umount "$server_dir" 2>/dev/null || true
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] || [ "${DRAVIK_XVFB:-0}" = 1 ]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r display_number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$display_number"
fi

use_wine "$top/build/wineprefix"

# Start the wineserver and Wine's own services now, detached from our output: started by the first program
# of a run, they would inherit its standard output and keep a caller that waits for it (CTest) waiting.
wineserver -p 30 </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# On Xvfb no window manager answers, and Wine would wait two seconds for one at every window it hides; on a
# desktop the window manager frames the tool's windows as usual.
x11_key='HKCU\Software\Wine\X11 Driver'
if [ -n "$xvfb_pid" ]; then
    wine reg add "$x11_key" /v Managed /d N /f </dev/null >/dev/null 2>&1 || true
else
    wine reg delete "$x11_key" /v Managed /f </dev/null >/dev/null 2>&1 || true
fi

apply_wine_theme

# The command runs in the background so that a stop signal reaches the cleanup at once, not only when the
# command ends; its standard input stays the caller's.
"$@" 0<&0 &
child=$!
trap 'kill "$child" 2>/dev/null; wait "$child"; exit 143' INT TERM
status=0
wait "$child" || status=$?
exit "$status"
