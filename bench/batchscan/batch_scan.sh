#!/usr/bin/env bash
# The command-line scan against grep over the same files: `trawlex --scan`
# beside `grep -Eo` with an address pattern (the five suffixes the scan
# knows), each a fresh process per run, over
#
#   - 10,000 generated small files (short mail messages of 3 to 8 lines,
#     about 300 bytes each, 4 in 10 lines holding an address), all named on
#     one command line;
#   - one 30 KB file of mailing-list text (headers, quotes, signatures);
#   - the same 30 KB as RTF (trawlex reads the text, grep the RTF source);
#   - one small file, for the cost of starting: `trawlex --version` starts no
#     Qt application, `--scan` starts an offscreen QGuiApplication.
#
#   batch_scan.sh RUN_TIMED TRAWLEX [RUNS]
#
# RUN_TIMED (bench_run_timed) starts each run and times it from outside.
# grep runs in the C.UTF-8 locale, and over the small files once more in the
# C locale, where it reads bytes and is fastest. The
# programs take turns, after one uncounted warm-up run each; prints the
# median wall time, the median processor time (user + system) and the peak
# memory of each, and the ratio to grep.
set -euo pipefail

run_timed=$(realpath "$1")
trawlex=$(realpath "$2")
runs=${3:-11}
grep=$(command -v grep)
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-bench-scan.XXXXXX")
trap 'rm -rf "$work"' EXIT
readonly pattern='[[:alnum:]._%+-]+@[[:alnum:].-]+\.(com|net|org|gov|edu)'

# Deterministic text: awk's generator with a fixed seed.
mkdir "$work/small"
awk -v dir="$work/small" 'BEGIN {
    srand(15)
    split("release build the patch tests and window fails on list thanks review meeting agenda", words, " ")
    split("example.com lists.example.org mail.example.net dept.example.gov cs.example.edu", domains, " ")
    for (f = 0; f < 10000; f++) {
        file = sprintf("%s/m%05d.txt", dir, f)
        lines = 3 + int(rand() * 6)
        for (l = 0; l < lines; l++) {
            line = ""
            n = 4 + int(rand() * 6)
            for (w = 0; w < n; w++) line = line words[1 + int(rand() * 13)] " "
            if (rand() < 0.4) line = line words[1 + int(rand() * 13)] "." words[1 + int(rand() * 13)] "@" domains[1 + int(rand() * 5)]
            printf "%s\r\n", line > file
        }
        close(file)
    }
}'
awk 'BEGIN {
    srand(42)
    split("release build the patch tests and window fails on list thanks review", words, " ")
    split("example.com lists.example.org mail.example.net dept.example.gov cs.example.edu", domains, " ")
    while (size < 30000) {
        address = words[1 + int(rand() * 12)] "." words[1 + int(rand() * 12)] "@" domains[1 + int(rand() * 5)]
        sentence = ""
        for (w = 0; w < 12; w++) sentence = sentence words[1 + int(rand() * 12)] " "
        block = "From: " words[1 + int(rand() * 12)] " <" address ">\r\nTo: dev@lists.example.org\r\n" \
                "Subject: Re: " sentence "\r\n\r\nOn Monday, " address " wrote:\r\n> " sentence "\r\n" \
                sentence "(see https://www.example.com/issues)\r\n-- \r\n" address "\r\n\r\n"
        printf "%s", block
        size += length(block)
    }
}' | head -c 30000 >"$work/mail-30k.txt"
{
    printf '{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 '
    sed 's/\r$/\\par/' "$work/mail-30k.txt"
    printf '}'
} >"$work/mail-30k.rtf"
printf 'Write to Ann a@example.com\r\n' >"$work/one.txt"
mapfile -t small < <(cd "$work/small" && ls)

# One run in the directory; appends "wall cpu rss_kb" to the named file.
measure() {
    local into=$1 directory=$2 result
    shift 2
    result=$("$run_timed" "$directory" "$@")
    (($(cut -d' ' -f4 <<<"$result") <= 2)) || { echo "failed: $* ($result)" >&2; return 1; }
    cut -d' ' -f1-3 <<<"$result" >>"$into"
}

median() {
    sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Each case: the directory to run in, then the program and its arguments.
run_case() {
    local into=$1
    case $2 in
        small_trawlex) measure "$into" "$work/small" "$trawlex" --scan "${small[@]}" ;;
        small_grep) measure "$into" "$work/small" "$grep" -Eo "$pattern" "${small[@]}" ;;
        small_grep_c) LC_ALL=C measure "$into" "$work/small" "$grep" -Eo "$pattern" "${small[@]}" ;;
        mail_trawlex) measure "$into" "$work" "$trawlex" --scan mail-30k.txt ;;
        mail_grep) measure "$into" "$work" "$grep" -Eo "$pattern" mail-30k.txt ;;
        rtf_trawlex) measure "$into" "$work" "$trawlex" --scan mail-30k.rtf ;;
        rtf_grep) measure "$into" "$work" "$grep" -Eo "$pattern" mail-30k.rtf ;;
        one_trawlex) measure "$into" "$work" "$trawlex" --scan one.txt ;;
        one_version) measure "$into" "$work" "$trawlex" --version ;;
        one_grep) measure "$into" "$work" "$grep" -Eo "$pattern" one.txt ;;
    esac
}
cases=(small_trawlex small_grep small_grep_c mail_trawlex mail_grep rtf_trawlex rtf_grep one_trawlex one_version one_grep)

for name in "${cases[@]}"; do
    run_case "$work/warm-up" "$name"
done
for ((run = 1; run <= runs; run++)); do
    for name in "${cases[@]}"; do
        run_case "$work/$name" "$name"
    done
done

row() {
    local label=$1 name=$2 base=$3
    local wall cpu rss
    wall=$(median "$work/$name" 1)
    cpu=$(median "$work/$name" 2)
    rss=$(median "$work/$name" 3)
    awk -v l="$label" -v w="$wall" -v c="$cpu" -v r="$rss" -v bw="$(median "$work/$base" 1)" \
        -v bc="$(median "$work/$base" 2)" \
        'BEGIN { printf "| %s | %.1f | %.1f | %.1f | %.2f | %s |\n", l, w, c, r / 1024, w / bw,
                 (bc > 0 ? sprintf("%.2f", c / bc) : "-") }'
}

printf 'Median of %d runs each (time and processor time in ms, peak memory in MiB; ratios to grep)\n\n' "$runs"
printf '| Files, program | Wall | CPU | Peak memory | Wall / grep | CPU / grep |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
row "10,000 small files, trawlex --scan" small_trawlex small_grep
row "10,000 small files, grep -Eo" small_grep small_grep
row "10,000 small files, trawlex --scan against grep in the C locale" small_trawlex small_grep_c
row "10,000 small files, grep -Eo, LC_ALL=C (bytes, no UTF-8)" small_grep_c small_grep_c
row "30 KB text, trawlex --scan" mail_trawlex mail_grep
row "30 KB text, grep -Eo" mail_grep mail_grep
row "30 KB as RTF, trawlex --scan" rtf_trawlex rtf_grep
row "30 KB as RTF, grep -Eo (on the RTF source)" rtf_grep rtf_grep
row "one small file, trawlex --scan" one_trawlex one_grep
row "trawlex --version (no Qt application)" one_version one_grep
row "one small file, grep -Eo" one_grep one_grep
