# shellcheck shell=bash
# Pieces for end-to-end tests that drive the real binary the way a person
# does, on a private X server. Source it from a test script, then:
#
#   harness_begin                       private display, home, settings and working directory
#   harness_start_app [ARGUMENT...]     starts $HARNESS_APP in the working directory
#   wid=$(harness_wait_window TITLE [EXCLUDED_WINDOW...])   a visible window of the app
#   harness_wait_gone WINDOW            waits until the window is closed or hidden
#   harness_geometry WINDOW             "X Y WIDTH HEIGHT", outer bounds in pixels
#   harness_framed_geometry WINDOW      the same with the frame a window manager gave it
#   harness_start_window_manager        starts openbox on the display and waits for it
#   harness_store_settings KEY=VALUE... writes the settings store with these settings
#   harness_stored_placement            the stored MainLeft/Top/Width/Height, sorted, on one line
#   harness_keys WINDOW KEY...          focuses the window, presses keys (alt+f, x, Return)
#   harness_menu WINDOW LETTER KEY...   opens a menu by Alt+LETTER, then presses the keys there
#   harness_type WINDOW TEXT            focuses the window, types the text
#   harness_click WINDOW X Y            left click at window coordinates
#   harness_click_picture WINDOW NAME   clicks the toolbar button that shows NAME.xpm
#   harness_close WINDOW                asks the window to close, like its title bar's button
#   harness_wait_exit                   waits for the app to end; fails unless it ends with 0
#   harness_screenshot NAME             saves the screen as NAME.png among the artefacts
#   harness_wait_until SECONDS CMD...   polls CMD until it succeeds
#   harness_fail MESSAGE / harness_expect_eq WHAT EXPECTED ACTUAL
#   harness_require TOOL...             skips the test (status 77) unless every tool is installed
#   harness_rtf_text [FILE]             the visible text of RTF in FILE or on standard input
#
# A message box is found by its title, leaving out the main window:
#   box=$(harness_wait_window Trawlex "$main"); harness_keys "$box" Return; harness_wait_gone "$box"
#
# After harness_begin the app's working directory is $HARNESS_WORK (the current
# directory, where File > Save of RESULTS.txt writes), its settings store
# lives under $XDG_CONFIG_HOME and its recovery copies under $XDG_STATE_HOME;
# all start empty.
#
# The test is started by ctest as `bash TEST.sh TRAWLEX_BINARY` with these set:
#   TRAWLEX_E2E_XTOOL      the helper for closing windows and finding pictures
#   TRAWLEX_E2E_PICTURES   the folder of the toolbar pictures
#   TRAWLEX_E2E_ARTEFACTS  where screenshots and logs are kept for a person to look at
# Everything the harness starts is ended by its PID when the script exits.
# Exit status 77 means the tools are missing and the test was skipped.

set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"

HARNESS_APP=$(realpath "${1:?usage: $0 PATH_TO_TRAWLEX}")
HARNESS_TIMEOUT=${HARNESS_TIMEOUT:-20}
HARNESS_NAME=$(basename "$0" .sh)
HARNESS_ARTEFACTS=${TRAWLEX_E2E_ARTEFACTS:-$PWD/e2e-artefacts}/$HARNESS_NAME
XVFB_PID=
HARNESS_APP_PID=
HARNESS_ROOT=

harness_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

harness_expect_eq() {
    local what=$1 expected=$2 actual=$3
    [[ $expected == "$actual" ]] || harness_fail "$what: expected '$expected', got '$actual'"
    echo "ok: $what = $actual"
}

# Runs the command until it succeeds or SECONDS pass; polls every 50 ms.
harness_wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

harness_end() {
    local status=$?
    trap - EXIT
    if ((status != 0)) && [[ -n $XVFB_PID ]]; then
        harness_screenshot failure || true
    fi
    if [[ -n $HARNESS_APP_PID ]] && kill -0 "$HARNESS_APP_PID" 2>/dev/null; then
        kill "$HARNESS_APP_PID" 2>/dev/null || true
        harness_wait_until 5 harness_process_gone "$HARNESS_APP_PID" || kill -KILL "$HARNESS_APP_PID" 2>/dev/null || true
    fi
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    [[ -n $HARNESS_ROOT ]] && rm -rf "$HARNESS_ROOT"
    ((status == 0)) && echo "PASS: $HARNESS_NAME" || echo "artefacts: $HARNESS_ARTEFACTS" >&2
    exit "$status"
}

harness_process_gone() { ! kill -0 "$1" 2>/dev/null; }

harness_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
    done
}

# Lines kept; unrtf puts a header and a rule of dashes before the text.
harness_rtf_text() { unrtf --text "$@" 2>/dev/null | sed '1,/^-----*$/d'; }

# A fresh home, settings store and working directory, then a private display.
harness_begin() {
    harness_require Xvfb xdotool import
    [[ -x ${TRAWLEX_E2E_XTOOL:-} ]] || harness_fail "TRAWLEX_E2E_XTOOL is not set to the helper"
    rm -rf "$HARNESS_ARTEFACTS"
    mkdir -p "$HARNESS_ARTEFACTS"
    HARNESS_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-e2e.XXXXXX")
    trap harness_end EXIT
    mkdir -p "$HARNESS_ROOT"/{home,config,data,cache,state,work} && mkdir -m 700 "$HARNESS_ROOT/runtime"
    export HOME=$HARNESS_ROOT/home XDG_CONFIG_HOME=$HARNESS_ROOT/config XDG_DATA_HOME=$HARNESS_ROOT/data
    export XDG_CACHE_HOME=$HARNESS_ROOT/cache XDG_STATE_HOME=$HARNESS_ROOT/state XDG_RUNTIME_DIR=$HARNESS_ROOT/runtime
    export QT_QPA_PLATFORM=xcb
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
    HARNESS_WORK=$HARNESS_ROOT/work
    cd "$HARNESS_WORK"
    start_private_display "$HARNESS_ROOT" "$HARNESS_ARTEFACTS/xvfb.log" || exit 1
}

# The app's output goes to app.log (appended over restarts) among the artefacts.
harness_start_app() {
    "$HARNESS_APP" "$@" >>"$HARNESS_ARTEFACTS/app.log" 2>&1 &
    HARNESS_APP_PID=$!
}

# Waits for the app to end by itself and checks that it ended well.
harness_wait_exit() {
    harness_wait_until "$HARNESS_TIMEOUT" harness_process_gone "$HARNESS_APP_PID" ||
        harness_fail "the app did not end"
    local status=0
    wait "$HARNESS_APP_PID" || status=$?
    HARNESS_APP_PID=
    harness_expect_eq "exit status" 0 "$status"
}

# A visible window of the app with exactly this title, other than the excluded
# ones (a message box has the same title as the main window).
harness_find_window() {
    local title=$1
    shift
    local pattern window
    pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$+?(){}|/]/\\&/g')\$"
    for window in $(xdotool search --all --onlyvisible --pid "$HARNESS_APP_PID" --name "$pattern"); do
        [[ " $* " == *" $window "* ]] || { echo "$window"; return 0; }
    done
    return 1
}

harness_window_or_app_gone() {
    harness_find_window "$@" >/dev/null || harness_process_gone "$HARNESS_APP_PID"
}

harness_wait_window() {
    if ! harness_wait_until "$HARNESS_TIMEOUT" harness_window_or_app_gone "$@" ||
        harness_process_gone "$HARNESS_APP_PID"; then
        harness_fail "no window titled '$1' appeared (see app.log)"
    fi
    harness_find_window "$@"
}

harness_window_hidden() {
    ! xdotool search --onlyvisible --pid "$HARNESS_APP_PID" | grep -qx "$1"
}

harness_wait_gone() {
    harness_wait_until "$HARNESS_TIMEOUT" harness_window_hidden "$1" ||
        harness_fail "window $1 is still shown"
}

harness_geometry() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
}

harness_framed_geometry() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$1" |
        awk -F: '/Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
                 /^ *Width/ { w = $2 } /^ *Height/ { h = $2 } END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
    echo "$((x - ${left:-0})) $((y - ${top:-0})) $((width + ${left:-0} + ${right:-0})) $((height + ${top:-0} + ${bottom:-0}))"
}

harness_window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# A window mapped before the window manager runs is never framed. The window
# manager ends with the display.
harness_start_window_manager() {
    openbox --sm-disable >"$HARNESS_ARTEFACTS/openbox.log" 2>&1 &
    harness_wait_until "$HARNESS_TIMEOUT" harness_window_manager_running ||
        harness_fail "the window manager did not start"
}

harness_store_settings() {
    mkdir -p "$XDG_CONFIG_HOME/Trawlex"
    printf '[Settings]\n' >"$XDG_CONFIG_HOME/Trawlex/Trawlex.conf"
    printf '%s\n' "$@" >>"$XDG_CONFIG_HOME/Trawlex/Trawlex.conf"
}

harness_stored_placement() {
    grep -E '^Main(Left|Top|Width|Height)=' "$XDG_CONFIG_HOME/Trawlex/Trawlex.conf" | sort | tr '\n' ' '
}

harness_focus() {
    xdotool windowfocus --sync "$1"
}

harness_keys() {
    local window=$1
    shift
    harness_focus "$window"
    xdotool key --clearmodifiers --delay 30 "$@"
}

# Any visible window of the app other than the given ones: a menu, a dialog.
harness_find_other_window() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$HARNESS_APP_PID"); do
        [[ " $* " == *" $window "* ]] || { echo "$window"; return 0; }
    done
    return 1
}

harness_menu() {
    local window=$1 letter=$2 shown
    shift 2
    shown=$(xdotool search --onlyvisible --pid "$HARNESS_APP_PID" | tr '\n' ' ')
    harness_keys "$window" "alt+$letter"
    # shellcheck disable=SC2086 # one argument per window
    harness_wait_until "$HARNESS_TIMEOUT" harness_find_other_window $shown ||
        harness_fail "no menu opened for Alt+$letter"
    xdotool key --clearmodifiers --delay 30 "$@"
}

harness_type() {
    harness_focus "$1"
    xdotool type --clearmodifiers --delay 10 -- "$2"
}

harness_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

harness_find_picture() {
    "$TRAWLEX_E2E_XTOOL" find-picture "$1" "$TRAWLEX_E2E_PICTURES/$2.xpm"
}

harness_click_picture() {
    local window=$1 name=$2 x y
    # Away from the toolbar, so that no button is drawn hovered.
    xdotool mousemove --window "$window" 0 0
    harness_wait_until "$HARNESS_TIMEOUT" harness_find_picture "$window" "$name" ||
        harness_fail "the window shows no '$name' picture"
    read -r x y < <(harness_find_picture "$window" "$name")
    harness_click "$window" "$x" "$y"
}

harness_close() {
    "$TRAWLEX_E2E_XTOOL" close "$1"
}

harness_screenshot() {
    import -window root "$HARNESS_ARTEFACTS/$1.png"
}
