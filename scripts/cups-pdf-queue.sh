#!/usr/bin/env bash
# The printer of the printing tests: CUPS with the cups-pdf queue "PDF", whose jobs land as
# PDF files in ~/PDF/.
#   scripts/cups-pdf-queue.sh start   installs CUPS and cups-pdf when missing, starts the
#                                     scheduler when it is not running and adds the queue when
#                                     it is missing; prints "started" when it started the
#                                     scheduler itself
#   scripts/cups-pdf-queue.sh stop    stops the scheduler (only call it after "started")
set -euo pipefail

QUEUE=PDF
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

start() {
  local missing=()
  # cups-pdf is the virtual name of printer-driver-cups-pdf on Debian: ask for the real one.
  for p in cups cups-client printer-driver-cups-pdf poppler-utils; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
  local started=""
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    # Without a service manager the scheduler forks into the background by itself.
    $SUDO cupsd
    for _ in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.1
    done
    started=1
  fi
  if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
    $SUDO lpadmin -p "$QUEUE" -E -v cups-pdf:/ -P "$PPD"
  fi
  if [ -n "$started" ]; then echo started; fi
}

stop() {
  local pid
  pid=$(cat /run/cups/cupsd.pid 2>/dev/null || cat /var/run/cups/cupsd.pid 2>/dev/null || true)
  if [ -n "$pid" ]; then $SUDO kill "$pid"; fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
