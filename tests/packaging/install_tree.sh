#!/usr/bin/env bash
# `cmake --install` into an empty root puts every file where a Linux desktop
# looks for it, all under the program's one id: the program in usr/bin, the
# desktop entry (which takes the files to open), the metainfo (which offers
# the same media types), the icon at 16, 32, 48, 64, 128 and scalable in
# the hicolor theme, and the registry file that names the System Information
# program in etc/xdg. The icons stay pixel art: the 64 and 128 ones are the
# 32 one with every pixel a 2 x 2 or 4 x 4 block, and the scalable one draws
# exactly the 48 one. An install under a prefix in a home folder puts the
# registry file into that prefix's etc/xdg, so it needs no root.
#
#   bash install_tree.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1 id=$2
for tool in strip file convert compare rsvg-convert appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done

root=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-install.XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_file() {
    [[ -f $root/$1 ]] || fail "$1 is not installed"
    echo "ok: $1"
}

program=usr/bin/trawlex
desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
icons=usr/share/icons/hicolor
expect_file "$program"
[[ -x $root/$program ]] || fail "$program cannot be run"
expect_file "$desktop"
expect_file "$metainfo"
expect_file etc/xdg/Trawlex/registry.reg

# One id everywhere: the entry, the metainfo and the icons use it...
entry() { sed -n "s/^$1=//p" "$root/$desktop"; }
[[ $(entry Icon) == "$id" ]] || fail "the desktop entry shows the icon '$(entry Icon)', not $id"
started=$(entry Exec)
[[ -x $root/usr/bin/${started%% *} ]] || fail "the desktop entry starts '$started', which is not installed"
# A file manager hands the files to open; the metainfo offers the same types.
[[ $started == 'trawlex %F' ]] || fail "the desktop entry starts '$started', not 'trawlex %F'"
entry_types=$(entry MimeType | tr ';' '\n' | sed '/^$/d' | sort)
provided_types=$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$root/$metainfo" | sort)
[[ $entry_types == $'application/rtf\ntext/plain\ntext/rtf' ]] ||
    fail "the desktop entry opens '$(entry MimeType)'"
[[ $provided_types == "$entry_types" ]] || fail "the metainfo provides '$provided_types', the entry '$entry_types'"
echo "ok: opens $(entry MimeType)"
grep -q "<id>$id</id>" "$root/$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
# ...and so does the program, which gives it to Qt as its desktop file name
# (looked for without debugging information, which names it anyway).
check=$root/check
mkdir "$check"
strip -o "$check/trawlex" "$root/$program"
grep -qaF "$id" "$check/trawlex" || fail "the program does not name $id"
echo "ok: one id, $id"

for size in 16 32 48 64 128; do
    png=$icons/${size}x$size/apps/$id.png
    expect_file "$png"
    file -b "$root/$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a $size x $size PNG: $(file -b "$root/$png")"
done
expect_file "$icons/scalable/apps/$id.svg"

# Prints nothing and succeeds when the two pictures have the same pixels.
same_pixels() {
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [[ $differing == 0 ]] || fail "$3: $differing pixels differ"
    echo "ok: $3"
}
for size in 64 128; do
    convert "$root/$icons/32x32/apps/$id.png" -scale "$((size * 100 / 32))%" "$check/$size.png"
    same_pixels "$check/$size.png" "$root/$icons/${size}x$size/apps/$id.png" "the $size icon is the 32 one, blown up"
done
rsvg-convert -w 48 -h 48 "$root/$icons/scalable/apps/$id.svg" -o "$check/scalable.png"
same_pixels "$check/scalable.png" "$root/$icons/48x48/apps/$id.png" "the scalable icon draws the 48 one"

appstreamcli validate-tree --no-net "$root/usr"

home_prefix=$root/home/.local
cmake --install "$build" --prefix "$home_prefix" >/dev/null
[[ -f $home_prefix/etc/xdg/Trawlex/registry.reg ]] || fail "an install into $home_prefix has no etc/xdg/Trawlex/registry.reg"
[[ -x $home_prefix/bin/trawlex ]] || fail "an install into $home_prefix has no bin/trawlex"
echo "ok: an install into a home folder keeps the registry file in its own etc/xdg"
echo "PASS: install tree"
