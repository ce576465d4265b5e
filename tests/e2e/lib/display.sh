# shellcheck shell=bash
# A private X server for one test or benchmark.
#
#   start_private_display DIR LOG   starts Xvfb on a free display (1280x1024,
#                                   24 bits, 96 dpi) with its output in LOG and a
#                                   file of its own in DIR, exports DISPLAY and
#                                   sets XVFB_PID; the caller ends it by that PID.

start_private_display() {
    local display_file=$1/display log=$2 number
    # Xvfb picks a free display number and writes it once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
        3>"$display_file" >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 200); do
        grep -q '^[0-9]' "$display_file" 2>/dev/null && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    grep -q '^[0-9]' "$display_file" 2>/dev/null || { echo "Xvfb did not start (see $log)" >&2; return 1; }
    number=$(head -n1 "$display_file")
    export DISPLAY=:$number
}
