#!/usr/bin/env bash
# The scan from the command line, as a script calls it, on a machine with no
# display at all: no X server, no DISPLAY, no WAYLAND_DISPLAY, no
# QT_QPA_PLATFORM, no runtime folder. `trawlex --scan` prints the lines the
# RESULTS.txt window would hold (CR LF, or LF with --lf), prefixed with the
# file's name when there are several, or the "@" counts with --count; reads
# standard input for "-"; names the files it cannot read (standard input or
# output closed included) on standard error and still scans the others; and
# exits 0, 1 or 2 as grep does. --help and
# --version print and exit 0; an unknown option is refused with status 2.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-scan.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS
export HOME=$work

# Runs the program; OUT, ERR and STATUS hold what it did.
scan() {
    STATUS=0
    "$HARNESS_APP" "$@" >"$work/out" 2>"$work/err" || STATUS=$?
    OUT=$(escaped <"$work/out")
    ERR=$(cat "$work/err")
}

# Bytes with line ends and other characters escaped, to compare them exactly.
escaped() { sed -n 'l 0'; }
bytes() { printf '%b' "$1" | escaped; }

printf 'Write to Ann a@example.com\r\nb@example.net or\r\n<c@example.org> today' >letter.txt
printf '{\\rtf1\\ansi Dear Ann\\line ann@example.com\\par {\\b bob}@example.net\\par}' >note.rtf
printf 'meet me @ noon' >at-only.txt
printf 'nothing here' >none.txt

scan --scan letter.txt
harness_expect_eq "one plain file" "$(bytes 'Write to Ann a@example.com\r\nb@example.net\r\nc@example.org\r\n')" "$OUT"
harness_expect_eq "standard error" "" "$ERR"
harness_expect_eq "status with addresses" 0 "$STATUS"

scan --scan --lf letter.txt note.rtf none.txt
harness_expect_eq "several files with LF" \
    "$(bytes 'letter.txt:Write to Ann a@example.com\nletter.txt:b@example.net\nletter.txt:c@example.org\nnote.rtf:Dear Ann\xe2\x80\xa8ann@example.com\nnote.rtf:bob@example.net\n')" \
    "$OUT"
harness_expect_eq "status of several files" 0 "$STATUS"

scan --scan --count letter.txt at-only.txt none.txt
harness_expect_eq "counts" "$(bytes 'letter.txt:3\r\nat-only.txt:1\r\nnone.txt:0\r\n')" "$OUT"

scan --scan at-only.txt none.txt
harness_expect_eq "status without addresses" 1 "$STATUS"
harness_expect_eq "output without addresses" "" "$OUT"

STATUS=0
"$HARNESS_APP" --scan - <note.rtf >"$work/out" 2>"$work/err" || STATUS=$?
harness_expect_eq "RTF on standard input" "$(bytes 'Dear Ann\xe2\x80\xa8ann@example.com\r\nbob@example.net\r\n')" \
    "$(escaped <"$work/out")"
harness_expect_eq "status of standard input" 0 "$STATUS"

# Started without standard input or output: a failure, never an empty result.
STATUS=0
"$HARNESS_APP" --scan - <&- 2>"$work/err" || STATUS=$?
harness_expect_eq "status without standard input" 2 "$STATUS"
harness_expect_eq "message without standard input" "trawlex: (standard input): Bad file descriptor" "$(cat "$work/err")"
STATUS=0
"$HARNESS_APP" --scan letter.txt >&- 2>"$work/err" || STATUS=$?
harness_expect_eq "status without standard output" 2 "$STATUS"
[[ $(cat "$work/err") == "trawlex: cannot write the results: "* ]] || harness_fail "no message: $(cat "$work/err")"

head -c 40000 /dev/zero | tr '\0' x >too-long.txt
scan --scan missing.txt letter.txt too-long.txt
harness_expect_eq "status with failures" 2 "$STATUS"
harness_expect_eq "the readable file still scanned" \
    "$(bytes 'letter.txt:Write to Ann a@example.com\r\nletter.txt:b@example.net\r\nletter.txt:c@example.org\r\n')" "$OUT"
[[ $ERR == *"trawlex: missing.txt: "* && $ERR == *"trawlex: too-long.txt: too long to scan"* ]] ||
    harness_fail "standard error does not name both files: $ERR"
echo "ok: both failures named"

scan --version
harness_expect_eq "version" "Trawlex 1.0.2" "$(cat "$work/out")"
harness_expect_eq "status of --version" 0 "$STATUS"
scan --help
[[ $(head -n1 "$work/out") == 'Usage: trawlex [--new-instance] [FILE...]' ]] || harness_fail "--help printed $(head -n1 "$work/out")"
harness_expect_eq "status of --help" 0 "$STATUS"
scan --scna letter.txt
harness_expect_eq "status of an unknown option" 2 "$STATUS"
harness_expect_eq "message for an unknown option" \
    $'trawlex: Unknown option \'scna\'.\nTry \'trawlex --help\' for more information.' "$ERR"
harness_expect_eq "output for an unknown option" "" "$OUT"
echo "PASS: $HARNESS_NAME"
