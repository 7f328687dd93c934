#!/usr/bin/env bash
# Starts the program on a virtual X display and checks the main window's title per APP_Name.
set -euo pipefail
bundle="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
unset QT_QPA_PLATFORM

check() {
  local app_name="$1" expected="$2"
  APP_Name="$app_name" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    cd "$1"
    ./Quorventa_desktop & pid=$!
    for _ in $(seq 100); do
      if xwininfo -root -tree | grep -q "\"$2\": ("; then kill $pid; exit 0; fi
      sleep 0.1
    done
    kill $pid; xwininfo -root -tree >&2; exit 1' _ "$bundle" "$expected"
  echo "APP_Name=$app_name: window \"$expected\""
}
check Quorventa Quorventa
check Druma Druma
check druma Druma
