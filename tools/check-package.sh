#!/bin/sh
# Unpacks the Debian package into a scratch folder and checks what it would install: the
# program, its desktop entry, AppStream data, record file type and icons, and the packages it
# depends on.
#
#   tools/check-package.sh <package.deb>
set -eu

DEB=$1
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
APP=ru.sudograf.Sudograf
FAILED=0
fail() {
    echo "FAIL: $*" >&2
    FAILED=1
}

dpkg-deb -I "$DEB"
dpkg-deb -x "$DEB" "$SCRATCH/root"
ROOT=$SCRATCH/root/usr

[ -x "$ROOT/bin/sudograf" ] || fail "no program usr/bin/sudograf"

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for dep in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins qt6-translations-l10n; do
    echo "$DEPENDS" | grep -q "$dep" || fail "Depends does not name $dep: $DEPENDS"
done

DESKTOP=$ROOT/share/applications/$APP.desktop
desktop-file-validate "$DESKTOP" || fail "desktop entry refused"
grep -qx 'Categories=Office;Finance;Qt;' "$DESKTOP" || fail "desktop entry's categories"
grep -qx 'Exec=sudograf %f' "$DESKTOP" || fail "desktop entry's command"

appstreamcli validate --no-net "$ROOT/share/metainfo/$APP.metainfo.xml" ||
    fail "AppStream data refused"

# The record type: well-formed, and taken by the MIME database beside the standard types,
# with its pattern and the name the desktop entry gives.
MIME=$ROOT/share/mime/packages/$APP.xml
xmllint --noout "$MIME" || fail "MIME file is not well-formed XML"
mkdir -p "$SCRATCH/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$MIME" "$SCRATCH/mime/packages/"
XDG_DATA_DIRS="$SCRATCH" update-mime-database "$SCRATCH/mime" >"$SCRATCH/mime.log" 2>&1 || fail "update-mime-database"
if [ -s "$SCRATCH/mime.log" ]; then
    cat "$SCRATCH/mime.log" >&2
    fail "update-mime-database complained"
fi
grep -q '^50:application/x-sudograf:\*\.sdg$' "$SCRATCH/mime/globs2" ||
    fail "*.sdg is not application/x-sudograf"
grep -q '^MimeType=application/x-sudograf;$' "$DESKTOP" ||
    fail "desktop entry does not open application/x-sudograf"

ICONS=$ROOT/share/icons/hicolor
xmllint --noout "$ICONS/scalable/apps/$APP.svg" || fail "scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png=$ICONS/${size}x$size/apps/$APP.png
    file "$png" | grep -q "PNG image data, $size x $size," || fail "icon $png"
done

[ "$FAILED" -eq 0 ] || exit 1
echo "Package checked: $(basename "$DEB")"
