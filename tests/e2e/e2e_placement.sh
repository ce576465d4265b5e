#!/usr/bin/env bash
# The main window's placement on the real binary: a first run with an empty
# settings store opens "Trawlex" at 1000,1000 twips, 6500 x 6500 twips; a moved
# and resized window, closed through File > Exit, stores its bounds as twips;
# the next start restores them, and closing from the title bar stores them too;
# a stored size larger than the screen comes back as the screen's size.
#
# Without a window manager a window has no frame, so its outer bounds are the
# bounds X reports for it. Xvfb runs at 96 dpi: 15 twips per pixel.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

readonly TWIPS_PER_PIXEL=15

# Pixels for a twips value, to the nearest pixel.
pixels() { echo $((($1 + TWIPS_PER_PIXEL / 2) / TWIPS_PER_PIXEL)); }

# The stored text of a key of the "Settings" section, or nothing.
stored_setting() {
    local store=$XDG_CONFIG_HOME/Trawlex/Trawlex.conf
    [[ -f $store ]] || return 0
    awk -F= -v key="$1" '/^\[/ { inside = ($0 == "[Settings]") } inside && $1 == key { print substr($0, length($1) + 2) }' "$store"
}

expect_stored() {
    local key
    local -a values=("$@")
    local -a keys=(MainLeft MainTop MainWidth MainHeight)
    for key in 0 1 2 3; do
        harness_expect_eq "stored ${keys[key]}" "${values[key]}" "$(stored_setting "${keys[key]}")"
    done
}

harness_begin

harness_start_app
main=$(harness_wait_window Trawlex)
harness_expect_eq "title" Trawlex "$(xdotool getwindowname "$main")"
harness_expect_eq "first-run bounds (pixels)" \
    "$(pixels 1000) $(pixels 1000) $(pixels 6500) $(pixels 6500)" "$(harness_geometry "$main")"
expect_stored "" "" "" ""
harness_screenshot first-run

# Bounds that are whole pixels, so the stored twips come back exactly.
xdotool windowmove "$main" 150 120 windowsize "$main" 500 400
harness_wait_until "$HARNESS_TIMEOUT" test "$(harness_geometry "$main")" = "150 120 500 400" ||
    harness_fail "the window did not move to 150,120 500x400: $(harness_geometry "$main")"
harness_menu "$main" f x
harness_wait_exit
expect_stored 2250 1800 7500 6000

harness_start_app
main=$(harness_wait_window Trawlex)
harness_expect_eq "restored bounds (pixels)" "150 120 500 400" "$(harness_geometry "$main")"

xdotool windowmove "$main" 30 45
harness_wait_until "$HARNESS_TIMEOUT" test "$(harness_geometry "$main")" = "30 45 500 400" ||
    harness_fail "the window did not move to 30,45"
harness_close "$main"
harness_wait_exit
expect_stored 450 675 7500 6000

# A stored size of 1,500,000 twips (100,000 pixels) is cut to the 1280 x 1024
# screen, so the display never has to hold a window of that size; the stored
# position stays as it is.
harness_store_settings MainLeft=300 MainTop=150 MainWidth=1500000 MainHeight=1500000
harness_start_app
main=$(harness_wait_window Trawlex)
harness_expect_eq "bounds from a huge stored size (pixels)" "20 10 1280 1024" "$(harness_geometry "$main")"
harness_close "$main"
harness_wait_exit
expect_stored 300 150 19200 15360
