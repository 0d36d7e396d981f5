#!/bin/sh
# Builds everything: the static SSH libraries for Windows (once), the tool and its tests for Windows, and the
# SSH component natively under the sanitizers.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/install-packages.sh
scripts/build-deps.sh

cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" >/dev/null
cmake --build build/windows

if [ "${BUILD_NATIVE:-1}" = 1 ]; then
    cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDRAVIK_SANITIZE=ON >/dev/null
    cmake --build build/native
fi
