#!/usr/bin/env bash
# The Debian package of this build, as a person would get it: CPack makes the
# .deb, whose dependencies are what dpkg-shlibdeps finds plus Qt's platform
# plugins; its files, unpacked with dpkg-deb into a folder of its own, are
# where a desktop looks for them; the unpacked program starts under Xvfb,
# shows its toolbar pictures, its message boxes and its About box, and ends
# well.
#
# The package is only unpacked, never installed: the test leaves the machine's
# package database and its system folders as they were.
#
#   bash deb_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail

build=$(realpath "$1") id=$2 version=$3
readonly package=trawlex
work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root/usr/bin"
# The harness drives the unpacked program.
set -- "$root/usr/bin/trawlex"
# shellcheck source-path=SCRIPTDIR source=../e2e/lib/harness.sh
source "$(dirname "$0")/../e2e/lib/harness.sh"
harness_require cpack dpkg-deb dpkg-shlibdeps xprop

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; harness_fail "cpack failed"; }
debs=("$work"/*.deb)
((${#debs[@]} == 1)) || harness_fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

harness_expect_eq "package" "$package" "$(dpkg-deb -f "$deb" Package)"
harness_expect_eq "version" "$version" "$(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins; do
    grep -qxF "$needed" <<<"$depended" || harness_fail "Depends lacks $needed: $depends"
done
echo "ok: depends on $depends"
harness_expect_eq "conffiles" /etc/xdg/Trawlex/registry.reg "$(dpkg-deb -I "$deb" conffiles)"

dpkg-deb -x "$deb" "$root"
for file in usr/bin/trawlex "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/48x48/apps/$id.png" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    etc/xdg/Trawlex/registry.reg; do
    [[ -f $root/$file ]] || harness_fail "the package has no /$file"
done
echo "ok: files in place"
program=$root/usr/bin/trawlex
! ldd "$program" | grep 'not found' || harness_fail "the packaged program misses libraries"
file -b "$program" | grep -q ', stripped' || harness_fail "the packaged program is not stripped"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")

# The packaged program, started the way the desktop entry starts it, with the
# package's system configuration folder in place of /etc/xdg. The harness's
# own clean-up runs when the subshell ends.
(
    export XDG_CONFIG_DIRS=$root/etc/xdg
    harness_begin
    harness_start_app
    main=$(harness_wait_window Trawlex)
    # The desktop matches the window to its entry by the window's class.
    harness_expect_eq "window class" "WM_CLASS(STRING) = \"trawlex\", \"$wm_class\"" "$(xprop -id "$main" WM_CLASS)"

    harness_click_picture "$main" Scan
    box=$(harness_wait_window Trawlex "$main")
    harness_keys "$box" Return
    harness_wait_gone "$box"

    harness_menu "$main" h a
    about=$(harness_wait_window "About Trawlex")
    harness_screenshot packaged-about
    harness_keys "$about" Escape
    harness_wait_gone "$about"

    harness_menu "$main" f x
    harness_wait_exit
)
echo "PASS: deb package"
