#!/usr/bin/env bash
# The real binary at twice the scale (QT_SCALE_FACTOR=2), as on a high
# resolution screen: twips stay twips of the logical resolution, so the stored
# placement opens the window at twice the pixels and is stored back unchanged;
# every toolbar picture shows as its pixel art with each pixel a 2 x 2 block
# (any blur and the doubled picture is not found); the doubled Scan button
# runs the scan.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

readonly PLACEMENT=(MainLeft=1500 MainTop=1200 MainWidth=7500 MainHeight=6000)
readonly TOOLBAR_PICTURES=(New Open Save Print Cut Copy Paste Scan)

harness_begin
harness_require convert

# The toolbar pictures blown up to 2 x 2 blocks, where the harness looks for them.
doubled=$HARNESS_WORK/doubled
mkdir "$doubled"
for name in "${TOOLBAR_PICTURES[@]}"; do
    convert "$TRAWLEX_E2E_PICTURES/$name.xpm" -scale 200% "$doubled/$name.xpm"
done
TRAWLEX_E2E_PICTURES=$doubled

harness_store_settings "${PLACEMENT[@]}"
expected=$(harness_stored_placement)

export QT_SCALE_FACTOR=2
harness_start_app
main=$(harness_wait_window Trawlex)
# 15 twips to a logical pixel, two device pixels to a logical one.
harness_expect_eq "bounds (device pixels)" "200 160 1000 800" "$(harness_geometry "$main")"

for name in "${TOOLBAR_PICTURES[@]}"; do
    harness_wait_until "$HARNESS_TIMEOUT" harness_find_picture "$main" "$name" ||
        harness_fail "the toolbar shows no crisp doubled '$name' picture"
done
echo "ok: every toolbar picture is crisp at 2x"
harness_screenshot toolbar-2x

harness_click_picture "$main" Scan
box=$(harness_wait_window Trawlex "$main")
harness_keys "$box" Return
harness_wait_gone "$box"

harness_menu "$main" f x
harness_wait_exit
harness_expect_eq "stored placement" "$expected" "$(harness_stored_placement)"
