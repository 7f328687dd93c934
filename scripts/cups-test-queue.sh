#!/usr/bin/env bash
# The printer server of the tests: a cupsd of their own whose configuration, socket, spool, logs
# and printed PDF files live in one temporary folder, reached through CUPS_SERVER. The machine's
# own CUPS and its queues are never touched. scripts/test.sh sources this file and calls
#
#   cups_test_server_start   # starts the server and adds the queues of cups_test_queues; exports
#                            # CUPS_SERVER and QV_CUPS_PDF_DIR; stops the server when the shell exits
#
# Every queue prints through the backend "qv-pdf" (scripts/cups-test-pdf-backend), which keeps
# each job as $QV_CUPS_PDF_DIR/job_<id>-<title>.pdf; device addresses of cups-pdf ("cups-pdf:/…")
# reach the same backend on this server.
#
# Adding a queue: append "name model" to cups_test_queues below, or call
# `cups_test_add_queue name model` once the server runs. The model is either a driver's model name
# as `lpinfo -m` lists it, or the path of a PPD file (relative paths from the repository root),
# so a queue at another resolution needs only its PPD in the repository, e.g.
#   cups_test_queues+=("QvTestPdf300 tests/app/printer/ppd/label-300dpi.ppd")
# The first queue is the one QV_CUPS_QUEUE names (QvTestPdf unless set).

cups_test_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cups_test_queues=("${QV_CUPS_QUEUE:-QvTestPdf} lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")
cups_test_dir=""
cups_test_pid=""

# lpstat -r exits 0 either way; only its words tell whether the scheduler answers.
cups_test_server_up() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

# cups_test_add_queue NAME MODEL: an enabled queue accepting jobs, printing to the PDF folder.
cups_test_add_queue() {
  local name=$1 model=$2
  [[ $model == /* || ! -f $cups_test_root/$model ]] || model="$cups_test_root/$model"
  local how=(-m "$model")
  [[ ! -f $model ]] || how=(-P "$model")
  lpadmin -p "$name" -E -v qv-pdf:/ "${how[@]}" ||
    { echo "cannot add the test queue $name ($model)" >&2; return 1; }
}

cups_test_server_stop() {
  if [[ -n $cups_test_pid ]]; then
    kill "$cups_test_pid" 2>/dev/null || true
    wait "$cups_test_pid" 2>/dev/null || true
    cups_test_pid=""
  fi
  if [[ -n $cups_test_dir ]]; then
    rm -rf "$cups_test_dir"
    cups_test_dir=""
  fi
}

cups_test_server_start() {
  local dir bin group entry queue
  dir=$(mktemp -d "${TMPDIR:-/tmp}/qv-cups.XXXXXX")
  cups_test_dir=$dir
  trap cups_test_server_stop EXIT
  group=$(id -gn)
  # Filters run as the scheduler's user (lp when started by root): they pass through the folder
  # but cannot list it. The socket's own folder is the starting user's alone.
  chmod 0711 "$dir"
  mkdir -p "$dir"/{etc,bin/backend,spool/tmp,cache,state,log,ssl,pdf}
  mkdir -m 0700 "$dir/run"
  bin=$dir/bin
  chmod 0755 "$bin" "$bin/backend"
  for entry in /usr/lib/cups/*; do
    [[ $(basename "$entry") == backend ]] || ln -s "$entry" "$bin/"
  done
  # The machine's backends but cups-pdf, which writes where the machine's configuration says.
  for entry in /usr/lib/cups/backend/*; do
    [[ $(basename "$entry") == cups-pdf ]] || ln -s "$entry" "$bin/backend/"
  done
  # Mode 0700: the scheduler runs it as its own user, which owns the PDF folder. Under the name
  # cups-pdf too, so that a queue made for the machine's cups-pdf prints into that folder here.
  install -m 0700 "$cups_test_root/scripts/cups-test-pdf-backend" "$bin/backend/qv-pdf"
  install -m 0700 "$cups_test_root/scripts/cups-test-pdf-backend" "$bin/backend/cups-pdf"
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
ServerBin $bin
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerKeychain $dir/ssl
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup $group
FileDevice No
CONF
  # Only the socket, reached by nobody else: every operation is open to its users.
  cat >"$dir/etc/cupsd.conf" <<CONF
LogLevel warn
MaxLogSize 0
ErrorPolicy retry-job
Listen $dir/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order deny,allow
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" &
  cups_test_pid=$!
  export CUPS_SERVER="$dir/run/cups.sock"
  export QV_CUPS_PDF_DIR="$dir/pdf"
  for _ in $(seq 100); do cups_test_server_up && break; sleep 0.1; done
  cups_test_server_up || { echo "the tests' cupsd did not start; its log:" >&2; cat "$dir/log/error_log" >&2; return 1; }
  for queue in "${cups_test_queues[@]}"; do
    # shellcheck disable=SC2086 # "name model"
    cups_test_add_queue $queue || return 1
  done
}
