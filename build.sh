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
    libwxgtk3.2-dev libwxgtk-webview3.2-dev libsqlite3-dev libgtest-dev
    xvfb xauth
    desktop-file-utils appstream sqlite3 dpkg-dev file
)

usage() {
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs the Debian packages among "$@" that are not installed yet.
install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    fi
    cmake --build "$BUILD_DIR" --parallel
}

have_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# Runs "$@" on the current display, or inside a virtual one when there is none.
with_display() {
    if have_display; then
        "$@"
    else
        # A random first display number keeps concurrent runs from racing for the same one.
        xvfb-run -a -n $((100 + RANDOM % 400)) -s "-screen 0 1600x1000x24" "$@"
    fi
}

cmd_run() {
    install_missing "${PACKAGES[@]}"
    configure_and_build
    "$BUILD_DIR/tessaly-init" "$RUN_DIR"
    cd "$RUN_DIR"
    if ! have_display; then
        echo "No display found: Tessaly runs inside an invisible virtual display (Xvfb)."
    fi
    with_display "$BUILD_DIR/tessaly"
}

cmd_test() {
    install_missing "${PACKAGES[@]}"
    configure_and_build
    with_display ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel 2
}

# Standard output carries only the benchmark's result lines, so installing and building report on standard error.
cmd_bench() {
    install_missing "${PACKAGES[@]}" >&2
    configure_and_build >&2
    with_display "$BUILD_DIR/bench/tessaly-bench" "$@"
}

cmd_package() {
    install_missing "${PACKAGES[@]}"
    configure_and_build
    (cd "$BUILD_DIR" && cpack -G DEB)
    local deb
    deb="$(ls -t "$BUILD_DIR"/tessaly_*.deb | head -n 1)"
    echo "Install it with: sudo apt install $deb"
}

[ $# -ge 1 ] || usage
command="$1"
shift
case "$command" in
    run) cmd_run "$@" ;;
    test) cmd_test "$@" ;;
    bench) cmd_bench "$@" ;;
    package) cmd_package "$@" ;;
    *) usage ;;
esac
