#!/bin/sh
# Makes the Wine prefix that WINEPREFIX names, once (about 20 s), and gives it Wine's own fonts: Debian's
# Wine finds them only in the prefix's Fonts folder, and without Tahoma the dialogs get another font, without
# Marlett a caption's close button shows a letter instead of its cross.
# Usage: scripts/prepare-wine-prefix.sh   (with WINEPREFIX set)
set -eu
: "${WINEPREFIX:?WINEPREFIX is not set}"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "creating the Wine prefix $WINEPREFIX (once, about 20 s)"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
fi

fonts="$WINEPREFIX/drive_c/windows/Fonts"
[ -d "$fonts" ] || exit 0
for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] && ln -sf "$font" "$fonts/"
done
exit 0
