#!/usr/bin/env bash
# Configures and builds into build/ (incremental). Extra arguments go to CMake's configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QV_BUILD_DIR:-$root/build}"
. "$root/scripts/compiler-cache.sh"
# clang, which the sanitizer road needs anyway, builds this code in about four fifths of GCC's
# time. CC and CXX choose another compiler; a build folder keeps the compiler it was made with
# (CMake would drop the other settings given here when the compiler changes).
compiler_flags=()
if [[ -z "${CXX:-}" && ! -f "$build/CMakeCache.txt" ]] && command -v clang++ >/dev/null; then
  compiler_flags=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QV_BUILD_TYPE:-RelWithDebInfo}" "${cache_flags[@]}" \
  "${compiler_flags[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
