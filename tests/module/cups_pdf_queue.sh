#!/usr/bin/env bash
# A CUPS-PDF print queue for the printing test, as a CTest fixture:
#
#   cups_pdf_queue.sh setup DIR     starts the CUPS scheduler when none runs and adds the queue
#                                   ZantoPDF, whose PDF files land in DIR/out
#   cups_pdf_queue.sh cleanup DIR   removes the queue and stops the scheduler setup started
#
# Needs root (lpadmin, /etc/cups) and the packages cups and printer-driver-cups-pdf.
set -euo pipefail

queue=ZantoPDF
cmd=${1:-}
dir=${2:-}
[[ -n "$cmd" && -n "$dir" ]] || { sed -n '2,8p' "$0" >&2; exit 2; }
# cups-pdf reads the settings of a queue whose device is cups-pdf:/NAME from this file.
conf=/etc/cups/cups-pdf-$queue.conf

scheduler_up() { [[ "$(lpstat -r 2>/dev/null)" == "scheduler is running" ]]; }

case "$cmd" in
setup)
    command -v cupsd >/dev/null && [[ -x /usr/lib/cups/backend/cups-pdf ]] \
        || { echo "cups_pdf_queue: install cups and printer-driver-cups-pdf" >&2; exit 1; }
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    rm -rf "$dir/out" "$dir/spool"
    mkdir -p "$dir/out" "$dir/spool"
    # The backend writes as the job's owner (root under CI) or as its anonymous user.
    chmod 1777 "$dir/out" "$dir/spool"
    if ! scheduler_up; then
        # Detached, with no descriptor of CTest's: the test run does not wait for it.
        setsid cupsd -f </dev/null >/dev/null 2>&1 &
        echo $! >"$dir/cupsd.pid"
        for _ in $(seq 100); do scheduler_up && break; sleep 0.1; done
        scheduler_up || { echo "cups_pdf_queue: the CUPS scheduler did not start" >&2; exit 1; }
    fi
    cat >"$conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/spool
UserPrefix
Label 0
TitlePref 0
CONF
    ppd=
    for f in /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/cups/model/CUPS-PDF_opt.ppd; do
        [[ -f "$f" ]] && { ppd=$f; break; }
    done
    [[ -n "$ppd" ]] || { echo "cups_pdf_queue: no CUPS-PDF PPD found" >&2; exit 1; }
    # Poppler's renderer keeps the text searchable through the PostScript step (Ghostscript's
    # turns it into pictures of letters).
    lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftocairo 2>/dev/null
    cupsenable "$queue"
    cupsaccept "$queue"
    lpstat -p "$queue"
    ;;
cleanup)
    lpadmin -x "$queue" 2>/dev/null || true
    rm -f "$conf"
    if [[ -f "$dir/cupsd.pid" ]]; then
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        rm -f "$dir/cupsd.pid"
    fi
    ;;
*)
    sed -n '2,8p' "$0" >&2
    exit 2
    ;;
esac
