#!/usr/bin/env bash
# PC/SC for the contactless-reader tests: a pcscd with its own reader configuration
# (on the daemon's fixed socket /run/pcscd/pcscd.comm) whose vpcd virtual readers connect to a small virtual card of our own
# on 127.0.0.1 (vpcd's reverse mode: nothing listens on other interfaces). The card
# answers GET DATA (FF CA 00 00 00) with the UID written in hexadecimal into the file
# $KIOSK_PCSC_CARD; with an empty or missing file it answers 6A 82 (no UID). The card
# always gives its ATR: vpcd's reverse mode aborts pcscd when a card reports none.
set -euo pipefail
dir=${KIOSK_SERVICES_DIR:?}/pcsc
port=35999 # vpcd's first reader; its second reader uses port + 1
socket=/run/pcscd/pcscd.comm

start_card() {
    /usr/bin/python3 - "$dir/card" "$port" >"$dir/card.log" 2>&1 <<'PY' &
import os, select, socket, struct, sys
uid_file, port = sys.argv[1], int(sys.argv[2])
ATR = bytes.fromhex("3B8F8001804F0CA000000306030001000000006A")
def uid():
    try:
        with open(uid_file) as f:
            return bytes.fromhex(f.read().strip())
    except (OSError, ValueError):
        return b""
servers = []
for i, p in enumerate((port, port + 1)):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", p))
    s.listen(4)
    servers.append((s, i == 0))  # only the first reader ever holds the card
clients = {}
def recv_exact(c, n):
    data = b""
    while len(data) < n:
        chunk = c.recv(n - len(data))
        if not chunk:
            raise ConnectionError
        data += chunk
    return data
while True:
    ready, _, _ = select.select([s for s, _ in servers] + list(clients), [], [])
    for r in ready:
        for s, first in servers:
            if r is s:
                c, _ = s.accept()
                clients[c] = first
                break
        else:
            try:
                length = struct.unpack(">H", recv_exact(r, 2))[0]
                msg = recv_exact(r, length)
            except (ConnectionError, OSError):
                clients.pop(r, None)
                r.close()
                continue
            card = uid() if clients[r] else b""
            if length == 1 and msg[0] in (0, 1, 2):
                continue  # power off, on, reset: no answer
            if length == 1 and msg[0] == 4:
                reply = ATR
            elif msg[:2] == b"\xff\xca":
                reply = card + b"\x90\x00" if card else b"\x6a\x82"
            else:
                reply = b"\x6d\x00"
            r.sendall(struct.pack(">H", len(reply)) + reply)
PY
    echo $! >"$dir/card.pid"
    for _ in $(seq 50); do
        ss -ltnH "sport = :$port" | grep -q . && return 0
        sleep 0.1
    done
    return 1
}

case "${1:-}" in
start)
    if pgrep -x pcscd >/dev/null; then
        # Its readers are not ours: the PC/SC tests fail for want of the card file.
        echo "pcscd.sh: another pcscd is running; the PC/SC tests will fail" >&2
        exit 0
    fi
    mkdir -p "$dir/conf"
    : >"$dir/card"
    start_card
    cat >"$dir/conf/vpcd" <<EOF
FRIENDLYNAME "Virtual PCD"
DEVICENAME   127.0.0.1:$port
LIBPATH      /usr/lib/pcsc/drivers/serial/libifdvpcd.so
CHANNELID    $port
EOF
    pcscd -f -c "$dir/conf" >"$dir/pcscd.log" 2>&1 &
    echo $! >"$dir/pcscd.pid"
    # vpcd connects its two readers one after the other: a few seconds.
    for _ in $(seq 300); do
        [ -S "$socket" ] && break
        sleep 0.1
    done
    [ -S "$socket" ]
    {
        echo "KIOSK_PCSC_SOCKET=$socket"
        echo "KIOSK_PCSC_CARD=$dir/card"
    } >>"${KIOSK_SERVICES_ENV:?}"
    ;;
stop)
    for p in pcscd card; do
        [ -f "$dir/$p.pid" ] && kill "$(cat "$dir/$p.pid")" 2>/dev/null || true
    done
    ;;
esac
