#!/usr/bin/env bash
# Private print server for the tests: its own cupsd (own ServerRoot and socket, no
# /etc edits) with a PDF queue whose device is a file.
set -euo pipefail
dir=${KIOSK_SERVICES_DIR:?}/cups
queue=KioskPdf
out=$dir/out/out.pdf
case "${1:-}" in
start)
    command -v cupsd >/dev/null || { echo "cups.sh: cupsd is not installed" >&2; exit 1; }
    ppd=$(find /usr/share/ppd /usr/share/cups/model -name 'Generic-PDF_Printer-PDF.ppd*' 2>/dev/null | head -1)
    [ -n "$ppd" ] || { echo "cups.sh: no Generic PDF PPD (printer-driver-cups-pdf/cups-filters)" >&2; exit 1; }
    mkdir -p "$dir"/{etc,spool,tmp,cache,state,log,out}
    # cupsd drops to User lp for filters and backends: they must reach these folders
    chmod 755 "$dir" "$dir"/etc "$dir"/cache "$dir"/state
    chmod 1777 "$dir"/tmp "$dir"/out
    chmod 710 "$dir"/spool
    chgrp lp "$dir"/spool 2>/dev/null || true
    cat >"$dir/etc/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root lpadmin
User lp
Group lp
CONF
    cat >"$dir/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $dir/cups.sock
Browsing No
WebInterface No
DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    export CUPS_SERVER=$dir/cups.sock
    # lpstat -r exits 0 either way: wait for its answer
    for _ in $(seq 100); do
        [ -S "$dir/cups.sock" ] && lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.1
    done
    lpstat -r | grep -q 'is running'
    lpadmin -p "$queue" -E -v "file://$out" -P "$ppd" 2>/dev/null \
        || lpadmin -p "$queue" -E -v "file://$out" -m "lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"
    cupsenable "$queue"
    cupsaccept "$queue"
    {
        echo "CUPS_SERVER=$dir/cups.sock"
        echo "KIOSK_TEST_PRINTER=$queue"
        echo "KIOSK_TEST_PRINTER_OUTPUT=$out"
    } >>"${KIOSK_SERVICES_ENV:?}"
    ;;
stop)
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        # cupsd takes a moment to wind down its jobs
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        rm -f "$dir/cupsd.pid"
    fi
    ;;
esac
