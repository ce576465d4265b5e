#!/usr/bin/env bash
# Placement under a window manager, which adds a title bar and borders only
# when the window appears: the stored outer bounds come back as they were
# stored, run after run, the frame at the stored position and inside the
# stored size, so the window neither creeps up nor grows between runs.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require openbox

has_frame() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q ' = '; }
# The outer size: the window's own size widened by its frame.
framed_size() { harness_framed_geometry "$1" | cut -d' ' -f3-; }

harness_begin
harness_store_settings MainLeft=1500 MainTop=0 MainWidth=6000 MainHeight=4500
expected=$(harness_stored_placement)
harness_start_window_manager

for run in 1 2; do
    harness_start_app
    main=$(harness_wait_window Trawlex)
    harness_wait_until "$HARNESS_TIMEOUT" has_frame "$main" || harness_fail "the window got no frame"
    harness_wait_until "$HARNESS_TIMEOUT" test "$(framed_size "$main")" = "400 300" ||
        harness_fail "run $run: outer size $(framed_size "$main"), not 400 300 pixels"
    harness_screenshot "run-$run"
    harness_menu "$main" f x
    harness_wait_exit
    harness_expect_eq "stored placement after run $run" "$expected" "$(harness_stored_placement)"
done
