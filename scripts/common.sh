# Sourced by the scripts (after they set top, the checkout's root): the one home of what several of them must
# agree on, so that a path, Wine's set-up or the way to reach the simulated device changes in one place.
# shellcheck shell=sh disable=SC2034,SC2154 # top is the sourcing script's, and so are the names set here

tool_exe="$top/build/windows/app/Dravik_Orsany.exe"
settings_exe="$top/build/windows/settings/Dravik_Settings.exe"

# Wine as every script runs it: quiet, never offering to install .NET or Gecko, in the prefix WINEPREFIX names
# or else in DEFAULT_PREFIX, made once and given Wine's fonts.
# Usage: use_wine DEFAULT_PREFIX
use_wine() {
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX="${WINEPREFIX:-$1}"
    "$top/scripts/prepare-wine-prefix.sh"
}

# Wine's visual theme ("Light" in a new prefix) makes every change to a list box with a scroll bar cost some
# 13 ms: filling the time-zone list takes 4 s with it, 90 ms without. So the classic look unless
# DRAVIK_WINE_THEME=on; the setting stays in the prefix for every program started after.
apply_wine_theme() {
    if [ "${DRAVIK_WINE_THEME:-off}" = on ]; then theme_active=1; else theme_active=0; fi
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /t REG_SZ \
        /d "$theme_active" /f </dev/null >/dev/null 2>&1 || true
}

# Runs CMD next to a fresh simulated device: inside its namespaces, with a Wine of its own there. The status is
# CMD's.
# Usage: with_device_and_wine CMD [ARGS...]
with_device_and_wine() {
    "$top/tests/device/with-device.sh" "$top/scripts/with-wine.sh" "$@"
}

# Stores the simulated device's root password and host key for the tool, as a user does with Dravik_Settings.
# The device makes its host keys anew for every run, so every run stores them anew.
store_device_settings() {
    printf '%s\n' "$DEVICE_ROOT_PASSWORD" |
        wine "$settings_exe" --host-key "$DEVICE_HOSTKEY_ED25519_LINE" --password >/dev/null
}
