#!/usr/bin/env bash
# The Debian package of this build, installed as a person installs it: CPack
# makes the .deb, whose dependencies are what dpkg-shlibdeps finds plus Qt's
# platform plugins; `dpkg -i` installs it on this machine; the installed
# /usr/bin/trawlex starts under Xvfb, shows its toolbar pictures, its message
# boxes and its About box, and ends well; `dpkg --purge` takes every file away
# again.
#
# It changes the machine's package database, so it runs only as root, and never
# while a trawlex package is known to dpkg already (that one is the user's).
#
#   bash deb_package.sh BUILD_DIR APP_ID VERSION
set -euo pipefail

build=$(realpath "$1") id=$2 version=$3
readonly package=trawlex
# The harness drives the installed program.
set -- /usr/bin/trawlex
# shellcheck source-path=SCRIPTDIR source=../e2e/lib/harness.sh
source "$(dirname "$0")/../e2e/lib/harness.sh"

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

((EUID == 0)) || skip "installing a package needs root"
harness_require cpack dpkg dpkg-deb dpkg-shlibdeps xprop
dpkg-query -W "$package" >/dev/null 2>&1 && skip "dpkg knows a $package package already; it is left alone"

work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-deb.XXXXXX")
installed=
# Whatever happens, the machine is left without the package.
cleanup() {
    local status=$?
    [[ -n $installed ]] && dpkg --purge "$package" >>"$work/dpkg.log" 2>&1
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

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

dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; installed=1; harness_fail "dpkg -i failed"; }
installed=1
harness_expect_eq "package status" "install ok installed" "$(dpkg-query -W -f='${Status}' "$package")"
for file in /usr/bin/trawlex "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/icons/hicolor/48x48/apps/$id.png" "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
    /etc/xdg/Trawlex/registry.reg; do
    [[ -f $file ]] || harness_fail "$file is not installed"
done
echo "ok: files in place"
! ldd /usr/bin/trawlex | grep 'not found' || harness_fail "the installed program misses libraries"
file -b /usr/bin/trawlex | grep -q ', stripped' || harness_fail "the installed program is not stripped"
wm_class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")

# The installed program, started the way the desktop entry starts it. The
# harness's own clean-up runs when the subshell ends.
(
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
    harness_screenshot installed-about
    harness_keys "$about" Escape
    harness_wait_gone "$about"

    harness_menu "$main" f x
    harness_wait_exit
)

dpkg --purge "$package" >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; harness_fail "dpkg --purge failed"; }
installed=
dpkg-query -W "$package" >/dev/null 2>&1 && harness_fail "dpkg still knows $package after the purge"
for file in /usr/bin/trawlex "/usr/share/applications/$id.desktop" /etc/xdg/Trawlex/registry.reg; do
    [[ ! -e $file ]] || harness_fail "$file is still there after the purge"
done
echo "ok: purged"
echo "PASS: deb package"
