#!/usr/bin/env bash
# A private, throwaway PostgreSQL server: a fresh cluster in a new temporary folder, reachable only through a
# Unix socket inside that folder (no TCP listening), with trust authentication for that socket alone.
#
#   throwaway-postgres.sh start STATE_DIR   start a server; STATE_DIR/conninfo then holds its connection string
#   throwaway-postgres.sh stop STATE_DIR    stop the server recorded in STATE_DIR and remove its folder
#
# PostgreSQL refuses to run as root: under root the server runs as the unprivileged `postgres` user that the
# Debian package creates, and only that user (and root) can enter the folder.
set -euo pipefail

SERVER_USER=postgres
DATABASE=tessaly
ROLE=tessaly

usage() {
    sed -n '5,6p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

bin_dir() {
    local dir
    dir="$(pg_config --bindir 2>/dev/null || true)"
    if [ -z "$dir" ] || [ ! -x "$dir/initdb" ]; then
        dir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
    fi
    if [ -z "$dir" ] || [ ! -x "$dir/initdb" ]; then
        echo "throwaway-postgres: no PostgreSQL server programs found (install the postgresql package)" >&2
        exit 1
    fi
    echo "$dir"
}

# Runs "$@" as the server's user: ourselves, or the unprivileged system user when we are root.
as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$SERVER_USER" -- "$@"
    else
        "$@"
    fi
}

cmd_start() {
    local state="$1" bin folder workers
    bin="$(bin_dir)"
    cmd_stop "$state" # a server left over by an interrupted run
    mkdir -p "$state"
    folder="$(mktemp -d "${TMPDIR:-/tmp}/tessaly-pg.XXXXXX")"
    echo "$folder" >"$state/folder"
    if [ "$(id -u)" -eq 0 ]; then
        chown "$SERVER_USER" "$folder"
    fi
    chmod 700 "$folder"
    # The server shares the machine with the program it serves: its parallel queries take one worker per other core
    # (the default of two workers per query overloads a two-core machine and makes every query slower there).
    workers=$(($(nproc) - 1))
    [ "$workers" -ge 1 ] || workers=1
    (
        cd "$folder"
        # A UTF-8 character type, as a shop's server has, so that ILIKE ignores the case of every letter; C.UTF-8
        # still sorts by code point.
        as_server_user "$bin/initdb" -D "$folder/data" -U "$ROLE" --auth=trust --locale=C.UTF-8 -E UTF8 \
            >"$folder/initdb.log"
        as_server_user tee -a "$folder/data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$folder'
unix_socket_permissions = 0700
fsync = off
synchronous_commit = off
full_page_writes = off
max_parallel_workers_per_gather = $workers
CONF
        as_server_user "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 start >/dev/null
        as_server_user "$bin/createdb" -h "$folder" -U "$ROLE" "$DATABASE"
    ) || {
        cat "$folder/server.log" >&2 2>/dev/null || true
        cmd_stop "$state"
        exit 1
    }
    echo "host=$folder user=$ROLE dbname=$DATABASE" >"$state/conninfo"
    echo "throwaway PostgreSQL server on the socket in $folder"
}

cmd_stop() {
    local state="$1" folder bin
    [ -f "$state/folder" ] || return 0
    folder="$(cat "$state/folder")"
    if [ -f "$folder/data/postmaster.pid" ]; then
        bin="$(bin_dir)"
        (cd "$folder" && as_server_user "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null) ||
            echo "throwaway-postgres: could not stop the server in $folder" >&2
    fi
    case "$folder" in
    */tessaly-pg.*) rm -rf "$folder" ;;
    esac
    rm -f "$state/folder" "$state/conninfo"
}

[ $# -eq 2 ] || usage
case "$1" in
start) cmd_start "$2" ;;
stop) cmd_stop "$2" ;;
*) usage ;;
esac
