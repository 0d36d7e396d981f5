#!/bin/sh
# Builds everything and runs every test: the device stand-in's self-test, the tool's tests under Wine and the
# SSH component's native tests under the sanitizers, all inside one private network namespace that holds the
# test device. Set-up on a fresh Debian 12 machine included (run as root).
set -eu
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
. scripts/common.sh

scripts/build.sh
with_device_and_wine tests/run-tests-inside.sh
