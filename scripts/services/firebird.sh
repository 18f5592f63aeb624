#!/usr/bin/env bash
# Firebird 3 server for the database tests: a private instance (own configuration
# root, lock folder, copy of the security database, own port) run as user firebird.
# No systemd needed. The SYSDBA password is read from the Debian file and only ever
# passed through the environment file of the tests.
#   firebird.sh start|stop                      the instance the tests use
#   firebird.sh instance-start <dir> [port]     an extra instance (tests that stop a
#   firebird.sh instance-stop <dir>             server midway); prints its port
set -euo pipefail
fblib=/usr/lib/x86_64-linux-gnu/firebird/3.0
pwfile=/etc/firebird/3.0/SYSDBA.password

port_busy() { ss -ltnH "sport = :$1" 2>/dev/null | grep -q .; }

free_port() {
    local p=${1:-3051}
    while port_busy "$p"; do p=$((p + 1)); done
    echo "$p"
}

# instance_start <dir> <port>: builds the private root under <dir> and starts the server.
instance_start() {
    local dir=$1 port=$2 root=$1/fbroot
    mkdir -p "$root" "$dir/lock" "$dir/data"
    for f in UDF firebird.msg intl lib plugins plugins.conf fbtrace.conf; do
        ln -sfn "$fblib/$f" "$root/$f"
    done
    [ -f "$root/security3.fdb" ] || cp /var/lib/firebird/3.0/system/security3.fdb "$root/security3.fdb"
    {
        grep -v -E '^\s*(RemoteServicePort|RemoteBindAddress|SecurityDatabase)\s*=' /etc/firebird/3.0/firebird.conf || true
        echo "RemoteServicePort = $port"
        echo "RemoteBindAddress = 127.0.0.1"
        # Its own copy: two servers cannot share one security database.
        echo "SecurityDatabase = $root/security3.fdb"
    } >"$root/firebird.conf"
    echo "security.db = $root/security3.fdb" >"$root/databases.conf"
    chown -R firebird:firebird "$dir"
    chmod 0700 "$dir/lock"
    # The folder chain must be traversable by the firebird user.
    chmod o+x "$(dirname "$dir")" 2>/dev/null || true
    su -s /bin/sh firebird -c "FIREBIRD='$root' FIREBIRD_LOCK='$dir/lock' exec /usr/sbin/firebird" \
        >"$dir/server.log" 2>&1 &
    echo $! >"$dir/su.pid"
    for _ in $(seq 100); do
        port_busy "$port" && break
        sleep 0.1
    done
    if ! port_busy "$port"; then
        echo "firebird did not start listening on $port; see $dir/server.log" >&2
        return 1
    fi
    # The server process itself (child of su) is what must be killed to stop it.
    local pid
    pid=$(ss -ltnpH "sport = :$port" | grep -o 'pid=[0-9]*' | head -n1 | cut -d= -f2)
    echo "$pid" >"$dir/firebird.pid"
    echo "$port"
}

instance_stop() {
    local dir=$1 pid
    if [ -f "$dir/firebird.pid" ]; then
        pid=$(cat "$dir/firebird.pid")
        kill "$pid" 2>/dev/null || true
        # Gone, or a zombie its su parent has not reaped yet.
        for _ in $(seq 50); do
            case "$(ps -o stat= -p "$pid" 2>/dev/null)" in "" | Z*) break ;; esac
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$dir/firebird.pid"
    fi
    if [ -f "$dir/su.pid" ]; then
        kill "$(cat "$dir/su.pid")" 2>/dev/null || true
        rm -f "$dir/su.pid"
    fi
}

case "${1:-}" in
start)
    dir=${KIOSK_SERVICES_DIR:?}/firebird
    mkdir -p "$dir"
    [ -r "$pwfile" ] || { echo "$pwfile missing: is firebird3.0-server installed?" >&2; exit 1; }
    # shellcheck disable=SC1090
    password=$(. "$pwfile" && echo "$ISC_PASSWORD")
    if [ -f "$dir/firebird.pid" ] && kill -0 "$(cat "$dir/firebird.pid")" 2>/dev/null; then
        port=$(cat "$dir/port")
    else
        port=$(instance_start "$dir" "$(free_port 3051)")
        echo "$port" >"$dir/port"
    fi
    mkdir -p "$dir/data"
    chown firebird:firebird "$dir/data"
    {
        echo "KIOSK_FB_HOST=127.0.0.1"
        echo "KIOSK_FB_PORT=$port"
        echo "KIOSK_FB_USER=SYSDBA"
        echo "KIOSK_FB_PASSWORD=$password"
        echo "KIOSK_FB_DIR=$dir/data"
        echo "KIOSK_FB_CONTROL=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
    } >>"${KIOSK_SERVICES_ENV:?}"
    chmod 0600 "$KIOSK_SERVICES_ENV"
    ;;
stop)
    instance_stop "${KIOSK_SERVICES_DIR:?}/firebird"
    ;;
instance-start)
    dir=${2:?dir}
    instance_start "$dir" "${3:-$(free_port 3061)}"
    ;;
instance-stop)
    instance_stop "${2:?dir}"
    ;;
*)
    echo "usage: $0 start|stop|instance-start <dir> [port]|instance-stop <dir>" >&2
    exit 2
    ;;
esac
