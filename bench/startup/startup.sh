#!/usr/bin/env bash
# Start-up of the real binary beside a minimal Qt program of the same shape, on
# a private Xvfb: time from the start of the process to its first painted main
# window, and the peak memory (maximum resident set) of the process.
#
#   startup.sh PROBE TRAWLEX MINIMAL [RUNS]
#
# Each run is a fresh process with an empty settings store; the two programs
# take turns, after one warm-up run each that is not counted. Prints medians.
set -euo pipefail

probe=$(realpath "$1")
declare -A program=([trawlex]=$(realpath "$2") [minimal]=$(realpath "$3"))
declare -A title=([trawlex]=Trawlex [minimal]=Minimal)
runs=${4:-11}

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/../../tests/e2e/lib/display.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-bench.XXXXXX")
XVFB_PID=
finish() {
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
start_private_display "$work" "$work/xvfb.log"
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER

# One measured start in a fresh home; prints the probe's "name=value" fields.
measure() {
    local name=$1 home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 700 "$home/runtime"
    (cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
        XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime \
        "$probe" "${title[$name]}" "${program[$name]}" 2>>"$work/$name.log") ||
        { cat "$work/$name.log" >&2; return 1; }
    rm -rf "$home"
}

# The values of one field over a file of probe lines, smallest first.
field() {
    grep -o "$2=[0-9.]*" "$1" | cut -d= -f2 | sort -n
}

median() {
    field "$1" "$2" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for name in trawlex minimal; do
    measure "$name" >/dev/null
done
for ((run = 1; run <= runs; run++)); do
    for name in trawlex minimal; do
        measure "$name" >>"$work/$name.txt"
    done
done

declare -A paint best cpu settled rss
for name in trawlex minimal; do
    paint[$name]=$(median "$work/$name.txt" first_paint_ms)
    best[$name]=$(field "$work/$name.txt" first_paint_ms | head -n1)
    cpu[$name]=$(median "$work/$name.txt" cpu_ms)
    settled[$name]=$(median "$work/$name.txt" settled_ms)
    rss[$name]=$(median "$work/$name.txt" max_rss_kb)
done

printf 'Start-up under Xvfb, median of %d runs each (best: the fastest run)\n\n' "$runs"
printf '| Program | First paint (ms) | Best first paint (ms) | CPU to first paint (ms) | Settled (ms) | Peak memory (MiB) |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for name in trawlex minimal; do
    printf '| %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n' "$name" "${paint[$name]}" "${best[$name]}" "${cpu[$name]}" \
        "${settled[$name]}" "$(awk -v kb="${rss[$name]}" 'BEGIN { print kb / 1024 }')"
done
awk -v tp="${paint[trawlex]}" -v mp="${paint[minimal]}" -v tb="${best[trawlex]}" -v mb="${best[minimal]}" \
    -v tc="${cpu[trawlex]}" -v mc="${cpu[minimal]}" -v tr="${rss[trawlex]}" -v mr="${rss[minimal]}" \
    'BEGIN { printf "| ratio | %.2f (target at most 1.30) | %.2f | %.2f | | %.2f (target at most 1.20) |\n",
             tp / mp, tb / mb, tc / mc, tr / mr }'
