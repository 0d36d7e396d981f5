#!/bin/sh
# Debian's Wine finds its own fonts only in the prefix's Fonts folder: without Tahoma the dialogs get another
# font, without Marlett a caption's close button shows a letter instead of its cross.
# Usage: scripts/link-wine-fonts.sh   (with WINEPREFIX set)
set -eu
fonts="${WINEPREFIX:?WINEPREFIX is not set}/drive_c/windows/Fonts"
[ -d "$fonts" ] || exit 0
for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] && ln -sf "$font" "$fonts/"
done
exit 0
