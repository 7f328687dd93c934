#!/usr/bin/env bash
# Starts cupsd when it is not running and adds the PDF queue the printing tests use.
set -euo pipefail
queue="${QV_CUPS_QUEUE:-QvTestPdf}"
if ! lpstat -r >/dev/null 2>&1; then
  cupsd
  for _ in $(seq 50); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
  lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
fi
