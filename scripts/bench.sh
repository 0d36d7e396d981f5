#!/bin/sh
# The benchmark: builds what it needs (the tool, the settings program, the benchmark program and the minimal
# dialog, in build/bench), then runs inside the test device's namespace with Wine and prints the tool's
# Connect, Read, Write and start-up times beside their references, each the median of ROUNDS runs (25 unless
# given, at least 20), with the ratios against their targets and the tool's peak memory.
# Usage: scripts/bench.sh [ROUNDS]      (as root; set-up on a fresh Debian 12 machine included)
# Not a test: nothing of it is in test.sh or CTest. It uses a Wine prefix of its own (build/bench-wineprefix),
# so the settings it stores never meet the tests' ones.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. scripts/common.sh

scripts/install-packages.sh
scripts/build-deps.sh

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" >/dev/null
cmake --build build/bench --target dravik_bench

export WINEPREFIX="${DRAVIK_BENCH_WINEPREFIX:-$top/build/bench-wineprefix}"
with_device_and_wine python3 "$top/bench/run_benchmark.py" "$@"
