#!/bin/sh
# Runs a copy of build.sh against stand-ins for the system's commands (id, dpkg-query, apt-get, sudo, cmake)
# that record how they were called: missing packages are installed directly as root and through sudo
# otherwise; a user without root and sudo is told the exact command to run as root and nothing runs; each
# command builds only the targets it needs.
# Usage: build_script_test.sh SOURCE_DIR
set -eu
source_dir=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/project" "$tmp/bin"
cp "$source_dir/build.sh" "$tmp/project/build.sh"
for tool in bash env dirname sed grep; do
    ln -s "$(command -v "$tool")" "$tmp/bin/$tool"
done

# stub NAME BODY: a command that records its call in $tmp/calls, then runs BODY.
stub() {
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n%s\n' "$1" "$tmp" "$2" >"$tmp/bin/$1"
    chmod +x "$tmp/bin/$1"
}
printf '#!/bin/sh\necho "$STUB_UID"\n' >"$tmp/bin/id"
# Every package is installed except those named in STUB_MISSING.
printf '#!/bin/sh\ncase " $STUB_MISSING " in *" $3 "*) exit 1 ;; esac\nprintf "install ok installed"\n' \
    >"$tmp/bin/dpkg-query"
chmod +x "$tmp/bin/id" "$tmp/bin/dpkg-query"
# Installing and building fail, which ends the script right after the call under test.
stub apt-get 'exit 1'
stub sudo 'exit 1'
stub cmake '[ "$1" != --build ]'

# build COMMAND UID MISSING: runs build.sh COMMAND; its status goes to $tmp/status.
build() {
    rm -f "$tmp/calls" "$tmp/out"
    touch "$tmp/calls"
    status=0
    env -i PATH="$tmp/bin" HOME="$tmp" STUB_UID="$2" STUB_MISSING="$3" "$tmp/project/build.sh" "$1" \
        >"$tmp/out" 2>&1 </dev/null || status=$?
    echo "$status" >"$tmp/status"
}
first_call() {
    head -n 1 "$tmp/calls"
}

# Not root, no sudo: the exact command for root, then stop before installing or building anything.
rm "$tmp/bin/sudo"
build run 1000 "xvfb lintian"
[ "$(cat "$tmp/status")" -ne 0 ] || fail "a missing package without sudo did not stop the script"
[ ! -s "$tmp/calls" ] || fail "without sudo, still ran: $(cat "$tmp/calls")"
[ ! -e "$tmp/project/build" ] || fail "without sudo, still configured a build"
grep -qxF "    su -c 'apt-get update && apt-get install -y --no-install-recommends xvfb lintian'" "$tmp/out" \
    || fail "no su line for root in: $(cat "$tmp/out")"
grep -qF "then run $tmp/project/build.sh run again." "$tmp/out" || fail "no advice to run again in: $(cat "$tmp/out")"

# Not root, with sudo: through sudo.
stub sudo 'exit 1'
build run 1000 "xvfb"
[ "$(first_call)" = "sudo env DEBIAN_FRONTEND=noninteractive apt-get update" ] \
    || fail "with sudo, the first call was: $(first_call)"

# Root: apt-get directly, even where sudo exists.
build run 0 "xvfb"
[ "$(first_call)" = "apt-get update" ] || fail "as root, the first call was: $(first_call)"

# Nothing missing: no installing, and each command builds what it needs (the tests build everything).
for case in "run --target tessaly tessaly-init" "package --target tessaly tessaly-init" \
    "bench --target tessaly-bench" "test"; do
    command=${case%% *}
    targets=${case#"$command"}
    build "$command" 1000 ""
    ! grep -q "^apt-get\|^sudo" "$tmp/calls" || fail "$command installed with nothing missing"
    grep -qxF "cmake --build $tmp/project/build --parallel$targets" "$tmp/calls" \
        || fail "$command built: $(grep -e --build "$tmp/calls")"
done

echo "build script: all checks passed"
