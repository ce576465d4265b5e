#!/usr/bin/env bash
# Opening large files in the real binary beside a minimal Qt program that takes
# the fastest route, on a private Xvfb, measured from outside by load_probe:
# from the file chosen in the Open dialog to the first paint of its text, the
# longest time the window did not answer an event, and the memory after.
#
#   load.sh SAMPLES PROBE TRAWLEX MINIMAL [RUNS] [FILE...]
#
# Each run is a fresh process with an empty settings store; the two programs
# take turns. LOAD_PROGRAMS="trawlex" measures Trawlex alone (the minimal
# program can hold its window for many minutes on documents of a million
# paragraphs). Prints medians (RUNS, default 3) for each file (default: every
# file load_samples writes).
set -euo pipefail

samples=$(realpath "$1")
probe=$(realpath "$2")
declare -A program=([trawlex]=$(realpath "$3") [minimal]=$(realpath "$4"))
declare -A title=([trawlex]=Trawlex [minimal]=Minimal)
read -r -a programs <<<"${LOAD_PROGRAMS:-trawlex minimal}"
runs=${5:-3}
shift $(($# < 5 ? $# : 5))
files=("$@")
((${#files[@]})) || files=(rtf-1mb.rtf rtf-10mb.rtf text-1mb.txt text-10mb.txt pars-7mb.rtf groups-7mb.rtf
    lines-2mb.txt line-5mb.txt unbroken-1mb.txt)

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/../../tests/e2e/lib/display.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-load.XXXXXX")
XVFB_PID=
APP_PID=
finish() {
    [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
mkdir "$work/files"
"$samples" "$work/files"
start_private_display "$work" "$work/xvfb.log"
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER

wait_for() {
    local deadline=$((SECONDS + 30))
    until "$@" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

visible_window() { xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" | head -n1 | grep .; }

# One measured opening in a fresh home; prints the probe's "name=value" fields.
measure() {
    local name=$1 file=$2 home main dialog
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 700 "$home/runtime"
    (cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
        XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime exec "${program[$name]}") \
        >>"$work/$name.log" 2>&1 &
    APP_PID=$!
    wait_for visible_window "${title[$name]}" || { echo "no $name window" >&2; return 1; }
    main=$(visible_window "${title[$name]}")
    sleep 0.5
    xdotool windowfocus --sync "$main" key ctrl+o
    wait_for visible_window Open || { echo "no Open dialog in $name" >&2; return 1; }
    dialog=$(visible_window Open)
    # Away from the main window, so that the dialog closing uncovers nothing
    # of the document.
    xdotool windowmove --sync "$dialog" 560 40
    xdotool windowfocus --sync "$dialog" key ctrl+a
    xdotool type --delay 5 "$work/files/$file"
    sleep 0.5
    "$probe" "$APP_PID" "$main" "$dialog" || { echo "the probe failed on $name with $file" >&2; return 1; }
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    rm -rf "$home"
}

field() { grep -o "$2=[0-9.]*" "$1" | cut -d= -f2 | sort -n; }

median() {
    field "$1" "$2" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf 'Opening files under Xvfb, median of %d runs each\n\n' "$runs"
printf '| File | Program | First text (ms) | Longest unanswered (ms) | Settled (ms) | CPU (ms) | Memory after (MiB) | Peak memory (MiB) |\n'
printf '|---|---|---:|---:|---:|---:|---:|---:|\n'
for file in "${files[@]}"; do
    for ((run = 1; run <= runs; run++)); do
        for name in "${programs[@]}"; do
            measure "$name" "$file" >>"$work/$name-$file.txt"
        done
    done
    for name in "${programs[@]}"; do
        results=$work/$name-$file.txt
        printf '| %s | %s | %.0f | %.0f | %.0f | %.0f | %.1f | %.1f |\n' "$file" "$name" \
            "$(median "$results" first_text_ms)" "$(median "$results" longest_unanswered_ms)" \
            "$(median "$results" settled_ms)" "$(median "$results" cpu_ms)" \
            "$(awk -v kb="$(median "$results" rss_kb)" 'BEGIN { print kb / 1024 }')" \
            "$(awk -v kb="$(median "$results" peak_rss_kb)" 'BEGIN { print kb / 1024 }')"
    done
done
