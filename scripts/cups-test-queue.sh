#!/usr/bin/env bash
# Starts cupsd when it is not running and adds the PDF queue the printing tests use.
set -euo pipefail
queue="${QV_CUPS_QUEUE:-QvTestPdf}"
sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
# lpstat -r exits 0 either way; only its words tell whether the scheduler answers.
scheduler_up() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
if ! scheduler_up; then
  $sudo cupsd
  for _ in $(seq 100); do scheduler_up && break; sleep 0.1; done
  scheduler_up || { echo "cupsd did not start" >&2; exit 1; }
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
  $sudo lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
fi
