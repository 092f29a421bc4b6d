#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: in the
# normal build, and in a build with AddressSanitizer and UndefinedBehavior-
# Sanitizer. The end-to-end tests (tests/e2e) run the real program under a
# private X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
status=0

echo "== normal build"
# Benchmarks back on, should the run command have configured build/ without.
BUILD_DIR=build bash scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIVLET_BENCHMARKS=ON
ctest --test-dir build --output-on-failure -j"$jobs" || status=1

echo "== sanitizer build (ASan + UBSan)"
BUILD_DIR=build-asan bash scripts/build.sh -DCMAKE_BUILD_TYPE=Debug -DSCRIVLET_SANITIZE=ON \
  -DSCRIVLET_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e || status=1

exit $status
