#!/usr/bin/env bash
# The sanitizer road: builds, with clang and AddressSanitizer + UndefinedBehaviorSanitizer, the
# test programs of the code that reads outside input or owns lifetimes across timers and replies
# (into build-asan/), runs them, and runs each libFuzzer target for QV_FUZZ_SECONDS (30 unless
# set) over the corpora the repository keeps. Arguments go to CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QV_ASAN_BUILD_DIR:-$root/build-asan}"
jobs="${QV_JOBS:-$(nproc)}"
. "$root/scripts/compiler-cache.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cache_flags[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_SANITIZE=ON -DQV_BUILD_TESTS=ON \
  -DQV_BUILD_BENCHMARKS=OFF -DQV_BUILD_FUZZERS=ON \
  -DQV_FUZZ_SECONDS="${QV_FUZZ_SECONDS:-30}" >/dev/null
cmake --build "$build" --parallel "$jobs" --target sanitized_tests fuzzers
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900 -L 'sanitize|fuzz' "$@"
