#!/bin/bash
# Builds the static OpenSSL 3.0 and libssh 0.10 that the Windows build links, from Debian 12's
# source packages with Debian's patches, into .deps/i686-w64-mingw32. Each library carries a
# stamp of its source version and build options, so a rerun with nothing changed builds nothing.
#
# Usage: scripts/build-deps.sh   (as root on Debian 12; without network a rerun uses the last index)
# Consumers: find_package(libssh CONFIG) with the prefix in CMAKE_PREFIX_PATH (and in
# CMAKE_FIND_ROOT_PATH when finds are confined to it), then link the target `ssh`: it brings
# LIBSSH_STATIC and every library it needs, winpthreads and zlib as static archives.
set -euo pipefail

readonly host=i686-w64-mingw32
readonly suite=bookworm
readonly client_banner="SSH-2.0-PuTTY_Release_0.66"
# pic.patch makes the 32-bit perlasm output ELF PIC code that mingw's assembler rejects.
readonly openssl_dropped_patches=(pic.patch)
# What libcrypto and libssh take from Windows beyond the ws2_32 and iphlpapi libssh lists
# itself; gcc adds the last three by default, naming them keeps the link interface whole.
readonly system_libraries=(crypt32 user32 advapi32 shell32)

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
readonly deps=$repo/.deps
readonly prefix=$deps/$host
readonly aptdir=$deps/apt
readonly downloads=$deps/downloads
readonly builds=$deps/build
readonly logs=$deps/logs
jobs=$(nproc)
readonly jobs

progress() { printf 'build-deps: %s\n' "$*"; }
die() { printf 'build-deps: error: %s\n' "$*" >&2; exit 1; }

# Runs a step with its output in a log file; on failure shows the end of the log.
logged() {
    local name=$1; shift
    local log=$logs/$name.log
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        die "$name failed, full log in $log"
    fi
}

check_tools() {
    local missing=() tool
    declare -A package=([apt-get]=apt [dpkg-source]=dpkg-dev [flock]=util-linux [make]=make
        [perl]=perl [cmake]=cmake [$host-gcc]=g++-mingw-w64-i686 [$host-ar]=binutils-mingw-w64-i686)
    for tool in "${!package[@]}"; do
        command -v "$tool" >/dev/null || missing+=("${package[$tool]}")
    done
    [[ -f /usr/$host/lib/libz.a ]] || missing+=(libz-mingw-w64-dev)
    [[ -f /usr/$host/lib/libwinpthread.a ]] || missing+=(mingw-w64-i686-dev)
    [[ -f /usr/share/keyrings/debian-archive-keyring.gpg ]] || missing+=(debian-archive-keyring)
    ((${#missing[@]} == 0)) || die "missing tools; apt-get install ${missing[*]}"
}

# A private apt configuration: the machine's own sources, lists and caches stay untouched,
# and apt still checks the archive's signature through Signed-By.
apt_setup() {
    mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$downloads"
    cat >"$aptdir/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
EOF
    # The hooks the machine runs after its own updates have nothing to do with these lists.
    cat >"$aptdir/apt.conf" <<EOF
Dir::Etc::sourcelist "$aptdir/sources.list";
Dir::Etc::sourceparts "-";
Dir::State::Lists "$aptdir/lists";
Dir::Cache "$aptdir/cache";
#clear APT::Update::Pre-Invoke;
#clear APT::Update::Post-Invoke;
#clear APT::Update::Post-Invoke-Success;
EOF
    # Downloads run as _apt when possible, which needs a directory _apt can write.
    if ((EUID == 0)) && id -u _apt >/dev/null 2>&1; then
        chown _apt "$downloads"
    fi
    progress "updating the $suite source index"
    if ! apt-get -c "$aptdir/apt.conf" -q --error-on=any update >"$logs/apt-update.log" 2>&1; then
        compgen -G "$aptdir/lists/*_Sources*" >/dev/null \
            || { cat "$logs/apt-update.log" >&2; die "apt-get update failed"; }
        progress "warning: index update failed, using the index from the last run"
    fi
}

source_version() {
    apt-cache -c "$aptdir/apt.conf" showsrc --only-source "$1" 2>/dev/null \
        | awk '/^Version:/ { print $2; exit }'
}

# Fetches the source package and unpacks it into $2 with its Debian patches applied,
# leaving out the patches named after it.
unpack_source() {
    local pkg=$1 version=$2 dir=$3; shift 3
    local dsc=$downloads/${pkg}_${version#*:}.dsc patch
    progress "$pkg $version: fetching"
    (cd "$downloads" && logged "$pkg-fetch" apt-get -c "$aptdir/apt.conf" -q source \
        --download-only --only-source "$pkg=$version")
    [[ -f $dsc ]] || die "$pkg: $dsc was not downloaded"
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    logged "$pkg-unpack" dpkg-source -x --skip-patches "$dsc" "$dir"
    for patch in "$@"; do
        if grep -qxF "$patch" "$dir/debian/patches/series"; then
            progress "$pkg $version: leaving out $patch"
            grep -vxF "$patch" "$dir/debian/patches/series" >"$dir/debian/patches/series.new"
            mv "$dir/debian/patches/series.new" "$dir/debian/patches/series"
        else
            progress "warning: $pkg $version has no $patch to leave out"
        fi
    done
    logged "$pkg-patch" dpkg-source --before-build "$dir"
}

stamp_matches() { [[ -f $prefix/.stamp-$1 ]] && [[ $(cat "$prefix/.stamp-$1") == "$2" ]]; }
write_stamp() { printf '%s\n' "$2" >"$prefix/.stamp-$1"; }

build_openssl() {
    local version=$1 key=$2
    local src=$builds/openssl-${version#*:}
    rm -rf "$builds"/openssl-*
    unpack_source openssl "$version" "$src" "${openssl_dropped_patches[@]}"
    # libssh is built against these headers, so it goes and is rebuilt with them.
    rm -rf "$prefix"
    progress "openssl $version: configuring"
    (cd "$src" && logged openssl-configure ./Configure "${openssl_options[@]}")
    progress "openssl $version: building libraries ($jobs jobs)"
    logged openssl-build make -C "$src" -j"$jobs" build_libs
    logged openssl-install make -C "$src" install_dev
    [[ -f $prefix/lib/libcrypto.a ]] || die "openssl: libcrypto.a was not installed"
    write_stamp openssl "$key"
}

build_libssh() {
    local version=$1 key=$2
    local src=$builds/libssh-${version#*:}/src build=$builds/libssh-${version#*:}/build
    rm -rf "$builds"/libssh-*
    unpack_source libssh "$version" "$src"
    progress "libssh $version: configuring"
    logged libssh-configure cmake -S "$src" -B "$build" "${libssh_options[@]}"
    progress "libssh $version: building ($jobs jobs)"
    logged libssh-build cmake --build "$build" -j"$jobs"
    logged libssh-install cmake --install "$build"
    [[ -f $prefix/lib/libssh.a && -f $prefix/lib/cmake/libssh/libssh-config.cmake ]] \
        || die "libssh: library or CMake config was not installed"
    write_stamp libssh "$key"
}

check_tools
mkdir -p "$deps" "$logs"
exec 9>"$deps/.lock"
flock -n 9 || { progress "waiting for another run to finish"; flock 9; }

apt_setup
openssl_version=$(source_version openssl)
libssh_version=$(source_version libssh)
[[ $openssl_version == 3.0.* ]] || die "expected openssl 3.0 in $suite, found '${openssl_version}'"
[[ $libssh_version == 0.10.* ]] || die "expected libssh 0.10 in $suite, found '${libssh_version}'"
compiler="$($host-gcc -dumpfullversion) $($host-gcc -dumpmachine)"

openssl_options=(mingw no-shared no-tests no-autoload-config --cross-compile-prefix=$host-
    --prefix="$prefix" --libdir=lib)
# The cross settings are given here rather than through a toolchain file, so that the
# deps prefix can be a find root alongside the toolchain's own.
libssh_options=(
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86
    -DCMAKE_C_COMPILER=$host-gcc
    -DCMAKE_FIND_ROOT_PATH="$prefix;/usr/$host"
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
    -DOPENSSL_ROOT_DIR="$prefix" -DOPENSSL_USE_STATIC_LIBS=ON
    -DZLIB_LIBRARY=/usr/$host/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$host/include
    # BUILD_SHARED_LIBS=OFF already makes the exported ssh target static; BUILD_STATIC_LIB
    # would add a second copy writing the same libssh.a.
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIB=OFF
    -DWITH_GCRYPT=OFF -DWITH_MBEDTLS=OFF -DWITH_NACL=OFF -DWITH_GSSAPI=OFF -DWITH_ZLIB=ON
    -DWITH_SERVER=OFF -DWITH_EXAMPLES=OFF -DUNIT_TESTING=OFF -DCLIENT_TESTING=OFF
    -DCMAKE_PROJECT_libssh_INCLUDE="$repo/scripts/deps/libssh-static.cmake"
    -DDEPS_CLIENT_BANNER="$client_banner"
    -DDEPS_SYSTEM_LIBRARIES="$(IFS=';'; echo "${system_libraries[*]}")"
)

openssl_key="openssl $openssl_version | ${openssl_options[*]} | without ${openssl_dropped_patches[*]} | $compiler"
libssh_key="libssh $libssh_version | ${libssh_options[*]} | $(sha256sum <"$repo/scripts/deps/libssh-static.cmake") | $openssl_key"

if stamp_matches openssl "$openssl_key"; then
    progress "openssl $openssl_version: up to date"
else
    build_openssl "$openssl_version" "$openssl_key"
fi
if stamp_matches libssh "$libssh_key"; then
    progress "libssh $libssh_version: up to date"
else
    build_libssh "$libssh_version" "$libssh_key"
fi
progress "done: prefix $prefix, CMake package libssh, target ssh"
