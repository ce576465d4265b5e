#!/usr/bin/env bash
# Drives the real binary through the states a user sees and saves each as a
# PNG cropped to the program's windows. Started by scripts/screenshots.sh as
# `bash screenshot-states.sh TRAWLEX OUTPUT_DIR` with the end-to-end harness's
# variables set.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/../../tests/e2e/lib/harness.sh"

OUTPUT=$2
# The main window's bounds in twips (15 to a pixel at Xvfb's 96 dpi), kept
# clear of the screen's edges so that the title bar shows at twice the scale.
readonly MAIN_BOUNDS=(MainLeft=300 MainTop=300 MainHeight=6600)
readonly LETTER=(
    'Dear team,'
    'the minutes go to ann.lee@example.com and bob@example.net;'
    'questions to <support@example.org>.'
)

settle() { sleep 0.5; }

# The smallest box around the given windows and their frames, as an
# ImageMagick geometry.
bounding_box() {
    local window x y w h left=100000 top=100000 right=0 bottom=0
    for window in "$@"; do
        read -r x y w h < <(harness_framed_geometry "$window")
        ((x < left)) && left=$x
        ((y < top)) && top=$y
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
    done
    echo "$((right - left))x$((bottom - top))+$left+$top"
}

# Saves the screen inside the given windows as NAME.png in the output folder.
shot() {
    local name=$1
    shift
    settle
    import -window root -crop "$(bounding_box "$@")" +repage -strip "$OUTPUT/$name.png"
    echo "wrote $OUTPUT/$name.png"
}

# Starts the program with a main window WIDTH twips wide.
start_main_window() {
    harness_store_settings "${MAIN_BOUNDS[@]}" "MainWidth=$1"
    harness_start_app
    main=$(harness_wait_window Trawlex)
    # The pointer rests off the window, so no button is drawn hovered.
    xdotool mousemove 1270 1010
}

type_letter() {
    local line
    for line in "${LETTER[@]}"; do
        harness_type "$main" "$line"
        harness_keys "$main" Return
    done
}

# Opens the menu of Alt+LETTER, photographs it and closes it again. Home
# keeps the first item selected, as the menu opens.
shot_menu() {
    harness_menu "$main" "$2" Home
    shot "$1" "$main"
    harness_keys "$main" Escape Escape
}

# The typed letter was never saved: Exit asks, and Don't Save lets it go.
quit() {
    local box
    harness_menu "$main" f x
    box=$(harness_wait_window Trawlex "$main")
    harness_keys "$box" alt+n
    harness_wait_exit
}

harness_begin
# A window manager draws the title bars a user sees.
harness_start_window_manager

start_main_window 9600
shot start "$main"

type_letter
harness_click_picture "$main" Scan
xdotool mousemove 1270 1010
shot after-scan "$main"

# The pointer resting on the Scan button brings up its tool tip.
read -r x y < <(harness_find_picture "$main" Scan)
xdotool mousemove --window "$main" "$((x - 2))" "$y" sleep 0.2 mousemove --window "$main" "$x" "$y"
sleep 1.5
shot tooltip "$main"
xdotool mousemove 1270 1010

shot_menu menu-file f
shot_menu menu-edit e
shot_menu menu-view v
shot_menu menu-window w

harness_menu "$main" w v
shot tiled "$main"

shot_about() {
    local about
    harness_menu "$main" h a
    about=$(harness_wait_window "About Trawlex")
    shot "$1" "$main" "$about"
    harness_keys "$about" Escape
    harness_wait_gone "$about"
}

shot_about about

harness_menu "$main" v t
shot toolbar-hidden "$main"
quit

# At twice the scale every picture and text doubles; nothing may be cut off.
export QT_SCALE_FACTOR=2
start_main_window 9000
type_letter
# File > Scan For Addresses is the sixth item of the menu.
harness_menu "$main" f Down Down Down Down Down Return
shot after-scan-2x "$main"
shot_menu menu-file-2x f
shot_about about-2x
quit
