#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" -DQV_BUILD_TESTS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No graphical display: set DISPLAY (or run under 'xvfb-run -a scripts/run.sh')." >&2
  exit 1
fi
cd "${QV_BUILD_DIR:-$root/build}/bundle"
exec ./Quorventa_desktop "$@"
