#!/usr/bin/env bash
# Placement under a window manager, which adds a title bar and borders only
# when the window appears: the stored outer bounds come back as they were
# stored, run after run, the frame at the stored position and inside the
# stored size, so the window neither creeps up nor grows between runs.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

command -v openbox >/dev/null || { echo "SKIP: openbox is not installed" >&2; exit 77; }

stored_placement() { grep -E '^Main(Left|Top|Width|Height)=' "$store" | sort | tr '\n' ' '; }
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
# The outer bounds: the window's own bounds widened by the frame extents.
framed_bounds() {
    local x y width height left right top bottom
    read -r x y width height < <(harness_geometry "$1")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
    [[ -n $bottom ]] && echo "$((width + left + right)) $((height + top + bottom))"
}

harness_begin
store=$XDG_CONFIG_HOME/Trawlex/Trawlex.conf
mkdir -p "$(dirname "$store")"
printf '[Settings]\nMainLeft=1500\nMainTop=0\nMainWidth=6000\nMainHeight=4500\n' >"$store"
expected=$(stored_placement)

openbox --sm-disable >"$HARNESS_ARTEFACTS/openbox.log" 2>&1 &
harness_wait_until "$HARNESS_TIMEOUT" window_manager_running || harness_fail "the window manager did not start"

for run in 1 2; do
    harness_start_app
    main=$(harness_wait_window Trawlex)
    harness_wait_until "$HARNESS_TIMEOUT" framed_bounds "$main" || harness_fail "the window got no frame"
    harness_wait_until "$HARNESS_TIMEOUT" test "$(framed_bounds "$main")" = "400 300" ||
        harness_fail "run $run: outer size $(framed_bounds "$main"), not 400 300 pixels"
    harness_screenshot "run-$run"
    harness_menu "$main" f x
    harness_wait_exit
    harness_expect_eq "stored placement after run $run" "$expected" "$(stored_placement)"
done
