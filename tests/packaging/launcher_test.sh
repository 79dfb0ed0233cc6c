#!/bin/sh
# Installs Tessaly into a temporary prefix and runs its launcher against temporary
# home folders: the first start prepares config.ini and a database with the schema,
# later starts and a user's own config.ini leave every existing file as it was.
# Usage: launcher_test.sh BUILD_DIR
set -eu
build_dir=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in cmake sqlite3 appstreamcli; do
    command -v "$tool" >/dev/null || fail "needs $tool on the PATH"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build_dir" --prefix "$tmp/prefix" >/dev/null

# Every file the software centre links to (desktop entry, icons) must be installed alongside.
appstreamcli validate-tree --no-net "$tmp/prefix" || fail "the installed tree does not validate"

# Stands in for the GUI, which cannot open without a display; records where it was started.
cat >"$tmp/program" <<SCRIPT
#!/bin/sh
pwd -P >"$tmp/started-in"
SCRIPT
chmod +x "$tmp/program"

# launch LAUNCHER HOME [XDG_DATA_HOME]; what it prints goes to $tmp/said.
launch() {
    rm -f "$tmp/started-in"
    env -u XDG_DATA_HOME HOME="$2" ${3:+XDG_DATA_HOME="$3"} TESSALY_PROGRAM="$tmp/program" "$1" </dev/null \
        >"$tmp/said" || fail "launcher exited with $?"
}
# said LINE...: the launcher printed exactly these lines.
said() {
    [ "$(cat "$tmp/said")" = "$(printf '%s\n' "$@")" ] || fail "the launcher said: $(cat "$tmp/said")"
}
started_in() {
    [ "$(cat "$tmp/started-in")" = "$(cd "$1" && pwd -P)" ] || fail "program not started in $1"
}
tables() {
    sqlite3 "$1" "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;" | tr '\n' ' '
}
has_schema() {
    [ -f "$1" ] || fail "no database at $1"
    [ "$(tables "$1")" = "Customers Database Prices QuotePositions Quotes Settings " ] || fail "$1 holds the tables: $(tables "$1")"
    [ "$(sqlite3 "$1" "SELECT Version FROM Database;")" = "0.4" ] || fail "$1 has no version row"
}
# Content and modification time with nanoseconds, so a rewrite with equal content shows too.
snapshot() {
    for file in "$@"; do
        cksum <"$file"
        stat -c '%y' "$file"
    done
}

# First start with XDG_DATA_HOME unset: the folder goes to ~/.local/share/tessaly.
home="$tmp/home"
mkdir "$home"
work="$home/.local/share/tessaly"
launch "$tmp/prefix/bin/tessaly" "$home"
started_in "$work"
real_work=$(cd "$work" && pwd -P)
said "Created the configuration: $real_work/config.ini" "Created a blank quote database: $real_work/database1.db"
grep -qx 'DatabasePath: database1.db' "$work/config.ini" || fail "config.ini does not name database1.db"
has_schema "$work/database1.db"
before=$(snapshot "$work/config.ini" "$work/database1.db")

# Second start, through a symbolic link as distributions sometimes install commands.
ln -s "$tmp/prefix/bin/tessaly" "$tmp/linked-tessaly"
launch "$tmp/linked-tessaly" "$home"
started_in "$work"
[ ! -s "$tmp/said" ] || fail "a start that created nothing said: $(cat "$tmp/said")"
[ "$(snapshot "$work/config.ini" "$work/database1.db")" = "$before" ] || fail "second start changed the files"
[ "$(ls "$work" | tr '\n' ' ')" = "config.ini database1.db " ] || fail "unexpected files in $work"

# A user's own config.ini in $XDG_DATA_HOME/tessaly, naming a database elsewhere, is kept as written.
xdg="$tmp/xdg"
mkdir -p "$xdg/tessaly" "$tmp/shared"
printf '[Application]\nDatabasePath: %s\nDebug: 1\n' "$tmp/shared/quotes.db" >"$xdg/tessaly/config.ini"
before=$(snapshot "$xdg/tessaly/config.ini")
launch "$tmp/prefix/bin/tessaly" "$tmp/home-other" "$xdg"
started_in "$xdg/tessaly"
[ "$(snapshot "$xdg/tessaly/config.ini")" = "$before" ] || fail "the user's config.ini was changed"
has_schema "$tmp/shared/quotes.db"
said "Created a blank quote database: $(cd "$tmp/shared" && pwd -P)/quotes.db"
[ ! -e "$xdg/tessaly/database1.db" ] || fail "created a database the config does not name"
[ ! -e "$tmp/home-other/.local" ] || fail "ignored XDG_DATA_HOME"

# Without DatabasePath the program opens database1.db beside its executable, so the helper prepares that one.
helpers="$tmp/prefix/libexec/tessaly"
bare="$tmp/bare"
mkdir "$bare"
printf '[Application]\nDebug: 0\n' >"$bare/config.ini"
"$helpers/tessaly-init" "$bare" >/dev/null || fail "tessaly-init failed on a config.ini without DatabasePath"
has_schema "$helpers/database1.db"
[ ! -e "$bare/database1.db" ] || fail "tessaly-init prepared a database the program would not open"

# With a server configured no database file is prepared, and a DatabasePath line that does not decode is no failure.
served="$tmp/served"
mkdir "$served"
printf '[Application]\r\nDatabasePath: Caf\351.db\r\nDatabaseServer: service=shop\r\n' >"$served/config.ini"
"$helpers/tessaly-init" "$served" >"$tmp/said" 2>&1 || fail "tessaly-init failed beside a server: $(cat "$tmp/said")"
[ ! -s "$tmp/said" ] || fail "tessaly-init said beside a server: $(cat "$tmp/said")"
[ "$(ls "$served")" = "config.ini" ] || fail "tessaly-init made files beside a server: $(ls "$served")"

echo "launcher: all checks passed"
