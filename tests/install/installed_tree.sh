#!/bin/sh
# Installs the build into a fresh prefix as `cmake --install` does for a user, checks that
# exactly the program's files land there (no test, benchmark or fuzzer), that the icons
# have their sizes, that the desktop entry and the AppStream metadata pass their
# validators, and then starts the installed program from its entry as an ordinary user.
# The prefix is a temporary folder that every user may reach, wherever the build is.
#
# Usage: installed_tree.sh BUILD_DIR APP_ID VERSION
set -eu
build=$1
id=$2
version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
trap 'exit 1' HUP INT TERM
chmod 755 "$top"
prefix=$top/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(cat <<LIST
bin/zellora
bin/zellora-start
share/applications/$id.desktop
share/doc/zellora/changelog.gz
share/doc/zellora/copyright
share/icons/hicolor/128x128/apps/$id.png
share/icons/hicolor/16x16/apps/$id.png
share/icons/hicolor/24x24/apps/$id.png
share/icons/hicolor/256x256/apps/$id.png
share/icons/hicolor/32x32/apps/$id.png
share/icons/hicolor/48x48/apps/$id.png
share/icons/hicolor/64x64/apps/$id.png
share/icons/hicolor/scalable/apps/$id.svg
share/metainfo/$id.metainfo.xml
share/zellora/templates/druckgebiete_dtl.txt
share/zellora/templates/regen_sachsen.txt
share/zellora/templates/sonne_floeha.txt
share/zellora/templates/wetter_welt.txt
share/zellora/templates/zyklone_europa.txt
LIST
)
echo "$expected" | LC_ALL=C sort >"$top/expected"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$top/installed"
diff "$top/expected" "$top/installed" || fail "the installed files differ from the list (< missing, > extra)"

for size in 16 24 32 48 64 128 256; do
    got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")
    [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is $got"
done

entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
# The project has no web site (desktop/README.md), and AppStream 1.0 (Debian 13) fails a
# component without a homepage, where 0.16 (Debian 12) says nothing. That one warning, by
# its tag, is all that passes; any other error or warning fails.
homepage_missing="W: $id:~: url-homepage-missing"
status=0
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || status=$?
! echo "$report" | grep '^[EW]:' | grep -qvxF "$homepage_missing" || fail "appstreamcli validate: $report"
if echo "$report" | grep -qxF "$homepage_missing"; then
    echo "appstreamcli validate: passed over url-homepage-missing, the project has no web site"
else
    [ "$status" -eq 0 ] || fail "appstreamcli validate failed: $report"
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metadata does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not name release $version"
grep -qx "Exec=$prefix/bin/zellora-start" "$entry" || fail "Exec= is not the installed launcher"

"$(dirname "$0")/run_entry.sh" "$entry"
