#!/bin/sh
# The command-line helpers' arguments: --help prints the usage and exits 0, an unknown option or a wrong number of
# arguments is refused with the usage and exit status 2, and neither creates anything.
# Usage: arguments_test.sh BUILD_DIR
set -eu
build_dir=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The texts are English whatever the desktop running the tests speaks; the last checks choose a language.
unset LANGUAGE LC_MESSAGES
export LC_ALL=C.UTF-8

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# expect STATUS STREAM PROGRAM ARGS...: runs PROGRAM in an empty folder; it must exit with STATUS, print its usage on
# STREAM (out or err), and leave the folder empty.
expect() {
    status=$1
    stream=$2
    shift 2
    rm -rf "$tmp/work"
    mkdir "$tmp/work"
    actual=0
    (cd "$tmp/work" && "$@" >"$tmp/out" 2>"$tmp/err") || actual=$?
    [ "$actual" -eq "$status" ] || fail "$* exited with $actual, not $status"
    grep -q "^usage: " "$tmp/$stream" || fail "$* printed no usage on standard $stream: $(cat "$tmp/out" "$tmp/err")"
    [ -z "$(ls -A "$tmp/work")" ] || fail "$* created: $(ls -A "$tmp/work")"
}

init="$build_dir/tessaly-init"
bench="$build_dir/bench/tessaly-bench"

expect 0 out "$init" --help
expect 0 out "$init" -h
expect 2 err "$init" --bogus
expect 2 err "$init" -x work
expect 2 err "$init"
expect 2 err "$init" one two
expect 2 err "$init" --copy-to-server host=x
expect 2 err "$init" --help extra
expect 2 err "$init" --bogus
grep -q "unknown option --bogus" "$tmp/err" || fail "tessaly-init does not name the unknown option"

expect 0 out "$bench" --help
expect 2 err "$bench" --bogus

# A directory name that merely looks odd is still a directory.
(cd "$tmp" && "$init" ./--odd >/dev/null) || fail "tessaly-init refused ./--odd"
[ -f "$tmp/--odd/config.ini" ] || fail "tessaly-init did not prepare ./--odd"
# The usage and the refusals in the desktop's language (the option names stay as they are), English otherwise.
usage_line() {
    (cd "$tmp" && LC_ALL=$1 "$init" --help | head -n 1)
}
[ "$(usage_line de_DE.UTF-8)" = "Aufruf: tessaly-init VERZEICHNIS" ] || fail "German usage: $(usage_line de_DE.UTF-8)"
usage_line fr_FR.UTF-8 | grep -q "tessaly-init DOSSIER$" || fail "French usage: $(usage_line fr_FR.UTF-8)"
[ "$(usage_line es_ES.UTF-8)" = "usage: tessaly-init DIRECTORY" ] || fail "usage without a catalogue is not English"
(cd "$tmp" && LC_ALL=de_DE.UTF-8 "$init" --bogus 2>"$tmp/err") && fail "German run accepted --bogus"
grep -q "^tessaly-init: .*--bogus" "$tmp/err" || fail "German refusal does not name the option: $(cat "$tmp/err")"

echo "arguments ok"
