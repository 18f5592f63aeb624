#!/usr/bin/env bash
# Mail servers for the e-mail tests, on 127.0.0.1 only (aiosmtpd): a test CA and a
# server certificate made at start, then four servers:
#   KIOSK_SMTP_PORT            implicit TLS, AUTH LOGIN/PLAIN required (the test login)
#   KIOSK_SMTP_STARTTLS_PORT   plain, STARTTLS required, then the same AUTH
#   KIOSK_SMTP_NOAUTH_PORT     implicit TLS, no AUTH offered at all
#   KIOSK_SMTP_SELFSIGNED_PORT implicit TLS with a self-signed certificate (not from the CA)
# Every accepted message is written to $KIOSK_SMTP_SPOOL as one file: the message as
# received, after three lines of our own (X-Test-Port, X-Test-Login, X-Test-Rcpt).
set -euo pipefail
dir=${KIOSK_SERVICES_DIR:?}/smtp
py=/usr/bin/python3 # Debian's aiosmtpd is for the system Python

free_port() {
    "$py" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

make_certificates() {
    local c=$dir/certs
    mkdir -p "$c"
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Kiosk Test CA" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
        -keyout "$c/ca.key" -out "$c/ca.crt" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
        -keyout "$c/server.key" -out "$c/server.csr" 2>/dev/null
    printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n' >"$c/server.ext"
    openssl x509 -req -in "$c/server.csr" -CA "$c/ca.crt" -CAkey "$c/ca.key" -CAcreateserial \
        -days 30 -extfile "$c/server.ext" -out "$c/server.crt" 2>/dev/null
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=localhost" \
        -addext subjectAltName=DNS:localhost,IP:127.0.0.1 \
        -keyout "$c/self.key" -out "$c/self.crt" 2>/dev/null
}

case "${1:-}" in
start)
    "$py" -c 'import aiosmtpd' 2>/dev/null || { echo "smtp.sh: python3-aiosmtpd is not installed" >&2; exit 1; }
    mkdir -p "$dir/spool"
    make_certificates
    login=kiosk-test
    password=$(openssl rand -hex 8)
    ports=("$(free_port)" "$(free_port)" "$(free_port)" "$(free_port)")
    "$py" - "$dir" "$login" "$password" "${ports[@]}" >"$dir/server.log" 2>&1 <<'PY' &
import itertools, os, ssl, sys, time, threading
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, login, password = sys.argv[1], sys.argv[2], sys.argv[3]
port_auth, port_starttls, port_noauth, port_self = map(int, sys.argv[4:8])
spool = os.path.join(folder, "spool")
certs = os.path.join(folder, "certs")
counter = itertools.count(1)
lock = threading.Lock()

def context(name):
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(os.path.join(certs, name + ".crt"), os.path.join(certs, name + ".key"))
    return ctx

def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and \
        auth_data.login.decode() == login and auth_data.password.decode() == password
    return AuthResult(success=ok, handled=False, auth_data=auth_data)

class Spool:
    def __init__(self, port):
        self.port = port
    async def handle_DATA(self, server, session, envelope):
        who = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else ""
        head = "X-Test-Port: %d\r\nX-Test-Login: %s\r\nX-Test-Rcpt: %s\r\n" % (
            self.port, who, ",".join(envelope.rcpt_tos))
        with lock:
            n = next(counter)
        name = os.path.join(spool, "%d-%06d.eml" % (self.port, n))
        with open(name + ".part", "wb") as f:
            f.write(head.encode() + envelope.original_content)
        os.rename(name + ".part", name)
        return "250 Message accepted"

servers = [
    Controller(Spool(port_auth), hostname="127.0.0.1", port=port_auth, ssl_context=context("server"),
               authenticator=authenticator, auth_required=True, auth_require_tls=False),
    Controller(Spool(port_starttls), hostname="127.0.0.1", port=port_starttls,
               tls_context=context("server"), require_starttls=True,
               authenticator=authenticator, auth_required=True, auth_require_tls=True),
    Controller(Spool(port_noauth), hostname="127.0.0.1", port=port_noauth, ssl_context=context("server")),
    Controller(Spool(port_self), hostname="127.0.0.1", port=port_self, ssl_context=context("self"),
               authenticator=authenticator, auth_required=True, auth_require_tls=False),
]
for s in servers:
    s.start()
print("ready", flush=True)
while True:
    time.sleep(3600)
PY
    echo $! >"$dir/server.pid"
    for _ in $(seq 100); do
        grep -q ready "$dir/server.log" && break
        kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || break
        sleep 0.1
    done
    grep -q ready "$dir/server.log" || { echo "smtp.sh: the servers did not start" >&2; cat "$dir/server.log" >&2; exit 1; }
    {
        echo "KIOSK_SMTP_HOST=localhost"
        echo "KIOSK_SMTP_PORT=${ports[0]}"
        echo "KIOSK_SMTP_STARTTLS_PORT=${ports[1]}"
        echo "KIOSK_SMTP_NOAUTH_PORT=${ports[2]}"
        echo "KIOSK_SMTP_SELFSIGNED_PORT=${ports[3]}"
        echo "KIOSK_SMTP_CA=$dir/certs/ca.crt"
        echo "KIOSK_SMTP_LOGIN=$login"
        echo "KIOSK_SMTP_PASSWORD=$password"
        echo "KIOSK_SMTP_SPOOL=$dir/spool"
    } >>"${KIOSK_SERVICES_ENV:?}"
    ;;
stop)
    [ -f "$dir/server.pid" ] && kill "$(cat "$dir/server.pid")" 2>/dev/null || true
    ;;
esac
