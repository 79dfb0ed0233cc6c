#!/bin/sh
# Builds the Debian package into a temporary folder and checks what it holds: the
# program and its helper, the launcher and its manual page, the desktop entry, the
# icon at every size, the metainfo, the copyright file and the changelog, plus
# control fields that apt needs to pull in the libraries; then lintian must find no
# error and no warning.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build_dir=$1
source_dir=$2
version=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file lintian; do
    command -v "$tool" >/dev/null || fail "needs $tool on the PATH"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    fail "cpack failed"
fi
set -- "$tmp"/tessaly_"$version"-*_*.deb
[ -f "$1" ] || fail "no tessaly_${version}-*_*.deb in $(ls "$tmp")"
deb=$1

dpkg-deb -c "$deb" >"$tmp/contents"
listed() {
    awk -v path="./usr/$1" '$6 == path { print $1 }' "$tmp/contents"
}
for program in bin/tessaly libexec/tessaly/tessaly libexec/tessaly/tessaly-init; do
    case "$(listed "$program")" in
        -rwx*) ;;
        "") fail "missing /usr/$program" ;;
        *) fail "/usr/$program is not executable" ;;
    esac
done
for file in share/applications/org.example.Tessaly.desktop share/metainfo/org.example.Tessaly.metainfo.xml \
    share/man/man1/tessaly.1.gz share/locale/de/LC_MESSAGES/tessaly.mo share/locale/fr/LC_MESSAGES/tessaly.mo; do
    [ -n "$(listed "$file")" ] || fail "missing /usr/$file"
done

dpkg-deb -x "$deb" "$tmp/root"
for size in 16 32 48 64 128 256; do
    icon="$tmp/root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.Tessaly.png"
    [ -f "$icon" ] || fail "missing the ${size} pixel icon"
    cmp -s "$icon" "$source_dir/resources/aaaa-$size.png" || fail "the ${size} pixel icon is not aaaa-$size.png"
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "the ${size} pixel icon has the wrong size"
done

doc="$tmp/root/usr/share/doc/tessaly"
cmp -s "$doc/copyright" "$source_dir/desktop/debian/copyright" || fail "no copyright file, or not desktop/debian/copyright"
gzip -dc "$doc/changelog.Debian.gz" | cmp -s - "$source_dir/desktop/debian/changelog" \
    || fail "no changelog.Debian.gz, or not desktop/debian/changelog"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = tessaly ] || fail "package name $(field Package)"
changelog_version=$(dpkg-parsechangelog -l "$source_dir/desktop/debian/changelog" -S Version)
[ "$(field Version)" = "$changelog_version" ] || fail "version $(field Version), the changelog is at $changelog_version"
case "$changelog_version" in
    "$version"-*) ;;
    *) fail "the changelog's version $changelog_version is no revision of $version" ;;
esac
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
# wx3.2-i18n: the toolkit's own texts (Yes, No, the file dialog's buttons) in the desktop's language.
for library in libwxgtk3.2- libwxgtk-webview3.2- libsqlite3- libpq5 libc6 wx3.2-i18n; do
    case "$depends" in
        *"$library"*) ;;
        *) fail "Depends lacks $library: $depends" ;;
    esac
done

if ! lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1; then
    cat "$tmp/lintian.log" >&2
    fail "lintian found errors or warnings"
fi

echo "package: all checks passed"
