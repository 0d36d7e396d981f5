#!/bin/sh
# The test run proper, inside the test device's namespace with Wine and a display set up.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
failed=0

echo "== device self-test"
"$top/tests/device/selftest.sh" || failed=1

echo "== Windows tests under Wine"
ctest --test-dir "$top/build/windows" --output-on-failure -j "${TEST_JOBS:-4}" || failed=1

if [ -d "$top/build/native" ]; then
    echo "== SSH component, native, under the sanitizers"
    ctest --test-dir "$top/build/native" --output-on-failure || failed=1
fi
exit $failed
