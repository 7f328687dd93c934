# Sourced by the build scripts: compile through ccache when it is there. Paths are hashed
# relative to the source tree, so the second brand's build folder reuses the first's objects
# for every file the brand does not change.
cache_flags=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  cache_flags=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
