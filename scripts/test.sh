#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite with CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
export QV_CUPS_QUEUE="${QV_CUPS_QUEUE:-QvTestPdf}"
# The printing tests print to a printer server of their own, stopped when this script ends.
. "$root/scripts/cups-test-queue.sh"
cups_test_server_start
# In CI the sanitizer road follows: the tests of the code that reads outside input, built with
# AddressSanitizer + UndefinedBehaviorSanitizer, and each fuzz target under libFuzzer. The plain
# build then leaves those programs (but for their plain-only cases) and the mutation drivers of
# the same fuzz targets to the road. QV_CI_SANITIZE=0 leaves the road out.
sanitizer_road=false
[[ "${CI:-}" == true && "${QV_CI_SANITIZE:-1}" == 1 ]] && sanitizer_road=true
road_follows=OFF
$sanitizer_road && road_follows=ON
"$root/scripts/build.sh" -DQV_BUILD_TESTS=ON -DQV_SANITIZER_ROAD_FOLLOWS=$road_follows
build="${QV_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"

if $sanitizer_road; then
  QV_FUZZ_SECONDS="${QV_FUZZ_SECONDS:-30}" "$root/scripts/sanitize.sh"
fi
