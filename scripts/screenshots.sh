#!/bin/sh
# Takes the README's pictures into docs/: dialog.png (the dialog as it opens), about.png (the About box, opened
# from the system menu by keyboard as a user opens it) and session.png (connected to the test device, a zone
# written and read back). Runs as test.sh does: the test device's namespace, Wine in the look run.sh shows, and
# an Xvfb display of its own. Wine's virtual desktop draws the windows' captions and frames, which a bare X
# server without a window manager would leave out. The pictures are written only when every scene played as it should.
# Usage: scripts/screenshots.sh   (as root; builds first)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. scripts/common.sh

if [ "${1-}" != --inside ]; then
    BUILD_NATIVE=0 scripts/build.sh
    DRAVIK_XVFB=1 with_device_and_wine "$top/scripts/screenshots.sh" --inside
    exit
fi

scene="$top/build/windows/tests/screenshots/screenshot_scene.exe"
desktop_name=shots

fail() {
    echo "screenshots: $*" >&2
    [ -s "${shots-}/scene.log" ] && sed 's/^/screenshots: scene: /' "$shots/scene.log" >&2
    exit 1
}

[ -f "$scene" ] || fail "$scene is missing: is tests/screenshots part of the build?"
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-packages.sh installs it)"
done

# In the device's state dir, which goes when the device does.
shots=$(mktemp -d "$DEVICE_STATE_DIR/shots.XXXXXX")

store_device_settings || fail "Dravik_Settings could not store the settings"

SHOT_DIR=$shots wine explorer "/desktop=$desktop_name,1024x768" "$scene" >"$shots/explorer.log" 2>&1 &
desktop_pid=$!

# Waits for a file the scene writes; gives up when the scene is gone or after a minute.
wait_for() {
    i=0
    while [ ! -e "$shots/$1" ]; do
        [ -e "$shots/scene.done" ] && fail "the scene ended before $1"
        i=$((i + 1))
        [ "$i" -le 600 ] || fail "no $1 from the scene after 60 s"
        sleep 0.1
    done
}

desktop_window() {
    xdotool search --name "^$desktop_name - Wine desktop\$" 2>/dev/null | head -n 1
}

# Takes the picture of a window once the scene has drawn it, cut to the window's frame as the scene gives it.
take() {
    wait_for "$1.rect"
    read -r x y width height <"$shots/$1.rect"
    # The scene drew the window before it wrote the file; this lets the X server finish what Wine sent.
    sleep 0.5
    window=$(desktop_window)
    [ -n "$window" ] || fail "Wine's virtual desktop has no X window"
    import -window "$window" "$shots/desktop.png"
    # No time stamps in the file: a picture that did not change stays the same file for git.
    convert "$shots/desktop.png" -crop "${width}x${height}+${x}+${y}" +repage -dither None -strip \
        -define png:exclude-chunks=date,time PNG8:"$shots/$1.png"
    : >"$shots/$1.taken"
}

take dialog

# The system menu by keyboard, as a user opens it: Alt+Space, then the About entry's access key.
wait_for menu.ready
xdotool windowfocus --sync "$(desktop_window)"
xdotool key --clearmodifiers alt+space
sleep 0.5
xdotool key i
take about

take session

wait_for scene.done
status=$(cat "$shots/scene.done")
[ "$status" = 0 ] || fail "the scene failed"
i=0
while kill -0 "$desktop_pid" 2>/dev/null && [ "$i" -lt 100 ]; do
    i=$((i + 1))
    sleep 0.1
done

mkdir -p "$top/docs"
for name in dialog about session; do
    cp "$shots/$name.png" "$top/docs/$name.png"
    echo "screenshots: docs/$name.png ($(wc -c <"$top/docs/$name.png") bytes)"
done
