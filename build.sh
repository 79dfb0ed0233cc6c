#!/usr/bin/env bash
# Tessaly's single entry point: installs what is missing, builds, and runs,
# tests, benchmarks or packages the program.
#
#   ./build.sh run       build and open Tessaly on the database in ./run/
#   ./build.sh test      build and run every test
#   ./build.sh bench     build and run the benchmark (arguments are passed on)
#   ./build.sh package   build a Debian package into build/
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="$ROOT/build"
RUN_DIR="$ROOT/run"

PACKAGES=(
    g++ cmake ninja-build pkg-config
    libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libsqlite3-dev libpq-dev libicu-dev libgtest-dev libx11-dev libcairo2-dev
    xvfb xauth
    desktop-file-utils appstream sqlite3 dpkg-dev file lintian
    poppler-utils fonts-dejavu-core fonts-wqy-zenhei
    xdg-utils # xdg-email, which hands a quote to the mail program
    locales # localedef and the locale sources the document and language tests compile de_DE, fr_FR and en_US from
    gettext wx3.2-i18n # the catalogues of the program's texts, and the toolkit's own for its stock texts
    postgresql postgresql-client
    time # the benchmark's peak memory of a child program
)
# What `run` and `package` need: the program and the helper that prepares its folder.
PROGRAM_TARGETS=(tessaly tessaly-init)

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
}

is_root() {
    [ "$(id -u)" -eq 0 ]
}

have_sudo() {
    command -v sudo >/dev/null
}

as_root() {
    if is_root; then
        "$@"
    else
        sudo "$@"
    fi
}

# Prints how the current user runs the command line "$*" as root.
root_command() {
    if is_root; then
        echo "$*"
    elif have_sudo; then
        echo "sudo $*"
    else
        echo "su -c '$*'"
    fi
}

# Prints the Debian packages among "$@" that are not installed yet.
missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            echo "$pkg"
        fi
    done
}

# Installs the Debian packages among "$@" that are not installed yet. A user who is neither root nor
# has sudo is told the command to run as root instead, and the script stops.
install_missing() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    if ! is_root && ! have_sudo; then
        {
            echo "Tessaly needs these Debian packages, which are not installed: ${missing[*]}"
            echo "Installing them needs root, and sudo is not installed. Run this as root (su asks for root's password):"
            echo
            echo "    $(root_command "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}")"
            echo
            echo "then run $COMMAND_LINE again."
        } >&2
        exit 1
    fi
    echo "Installing missing packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures the build folder the first time, then builds the targets "$@" (everything when none is given).
configure_and_build() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        local launcher=()
        # A compiler cache, where one is installed, makes a second checkout build in a fraction of the time.
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "${launcher[@]}"
    fi
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$BUILD_DIR" --parallel "${targets[@]}"
}

have_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# Runs "$@" on the current display, or inside a virtual one when there is none.
with_display() {
    if have_display; then
        "$@"
    else
        # A random first display number keeps concurrent runs from racing for the same one. -noreset: by
        # default the server resets whenever its last client leaves, and refuses connections meanwhile,
        # so a test starting just as the previous one ended would fail to open the display.
        xvfb-run -a -n $((100 + RANDOM % 400)) -s "-screen 0 1600x1000x24 -noreset" "$@"
    fi
}

cmd_run() {
    install_missing "${PACKAGES[@]}"
    configure_and_build "${PROGRAM_TARGETS[@]}"
    "$BUILD_DIR/tessaly-init" "$RUN_DIR"
    cd "$RUN_DIR"
    if ! have_display; then
        echo "No display found: Tessaly runs inside an invisible virtual display (Xvfb), so its window cannot be seen."
        echo "Its quotes are kept in the database that $RUN_DIR/config.ini names"
        echo "($RUN_DIR/database1.db unless you changed it). Press Ctrl+C to end it."
    fi
    with_display "$BUILD_DIR/tessaly"
}

# Builds everything, the benchmark too: this is the one command CI runs, so it keeps the benchmark compiling.
cmd_test() {
    install_missing "${PACKAGES[@]}"
    configure_and_build
    with_display ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel 2
}

# Standard output carries only the benchmark's result lines, so installing and building report on standard error.
cmd_bench() {
    install_missing "${PACKAGES[@]}" >&2
    configure_and_build tessaly-bench >&2
    with_display "$BUILD_DIR/bench/tessaly-bench" "$@"
}

cmd_package() {
    install_missing "${PACKAGES[@]}"
    configure_and_build "${PROGRAM_TARGETS[@]}"
    (cd "$BUILD_DIR" && cpack -G DEB)
    local deb
    deb="$(ls -t "$BUILD_DIR"/tessaly_*.deb | head -n 1)"
    echo "Install it with: $(root_command apt install "$deb")"
}

[ $# -ge 1 ] || usage
COMMAND_LINE="$0 $*"
command="$1"
shift
case "$command" in
    run) cmd_run "$@" ;;
    test) cmd_test "$@" ;;
    bench) cmd_bench "$@" ;;
    package) cmd_package "$@" ;;
    *) usage ;;
esac
