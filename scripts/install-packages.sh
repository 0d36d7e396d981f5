#!/bin/sh
# Installs the Debian 12 packages the build, the tool under Wine and the tests need. Quick when all are there.
set -eu

packages="cmake ninja-build g++ make perl pkg-config python3 dpkg-dev
g++-mingw-w64-i686 binutils-mingw-w64-i686 mingw-w64-tools libz-mingw-w64-dev libssh-dev
wine wine32:i386 fonts-wine xvfb xauth xdotool imagemagick
openssh-server openssh-client sudo iproute2 nftables tzdata sshpass util-linux procps psmisc"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "install-packages: missing:$missing (run as root, or install them)" >&2
    exit 1
fi
echo "install-packages: installing$missing"
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
