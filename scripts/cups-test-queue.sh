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

# The queues of the seeded print test, one per printer resolution, each with cups-pdf settings
# that keep every picture as sent (the default ones shrink pictures finer than 450 dpi). The
# test adds them itself when it may write to /etc/cups.
add_dpi_queue() {
  local name="${queue}_$1dpi"
  local conf="/etc/cups/cups-pdf-${name}.conf"
  if [ ! -e "$conf" ]; then
    printf '%s\n' 'Out ${HOME}/PDF' 'Grp lpadmin' \
      'GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile="%s" -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dAutoFilterGrayImages=false -dGrayImageFilter=/FlateEncode -dDownsampleColorImages=false -dDownsampleGrayImages=false -dDownsampleMonoImages=false -c -f %s' \
      | $sudo tee "$conf" >/dev/null
  fi
  # cups-pdf finds the settings by the name its device address ends in.
  lpstat -v "$name" 2>/dev/null | grep -q "cups-pdf:/${name}\$" \
    || $sudo lpadmin -p "$name" -E -v "cups-pdf:/${name}" -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
}
for dpi in 203 300 600; do add_dpi_queue "$dpi"; done
