#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite with CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
export QV_CUPS_QUEUE="${QV_CUPS_QUEUE:-QvTestPdf}"
"$root/scripts/cups-test-queue.sh"
"$root/scripts/build.sh" -DQV_BUILD_TESTS=ON
cd "${QV_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
