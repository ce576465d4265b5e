#!/usr/bin/env bash
# Files from the command line as a person or a file manager passes them:
# `trawlex a.rtf b.txt` shows each file in a document window captioned with
# its path (File > Save writes back to it without a dialog, an RTF file as
# RTF and a plain-text file as plain text); a second
# `trawlex c.rtf` while it runs hands the file to the running program and
# ends at once with status 0; after a crash, the socket it left does not stop
# the next start.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require unrtf

rtf_text_is() { [[ $(head -c 5 "$1" 2>/dev/null) == '{\rtf' && $(harness_rtf_text "$1") == "$2" ]]; }
plain_text_is() { [[ $(cat "$1" 2>/dev/null) == "$2" ]]; }
# A file is written back in the format it was read in.
saved_text_is() {
    if [[ $1 == *.rtf ]]; then rtf_text_is "$@"; else plain_text_is "$@"; fi
}

# Types at the start of the active document and saves it with File > Save,
# which must write the file the window is captioned with, without a dialog.
edit_and_save() {
    local file=$1 typed=$2 expected=$3
    harness_keys "$main" ctrl+Home
    harness_type "$main" "$typed"
    harness_menu "$main" f s
    harness_wait_until "$HARNESS_TIMEOUT" saved_text_is "$HARNESS_WORK/$file" "$expected" ||
        harness_fail "File > Save did not write $file: $(head -c 300 "$HARNESS_WORK/$file")"
    if harness_find_other_window "$main" >/dev/null; then
        harness_fail "File > Save on $file showed a window: its caption is not its path"
    fi
    echo "ok: the active window was $file"
}

harness_begin
printf '{\\rtf1\\ansi Alpha a@example.com\\par}' >"$HARNESS_WORK/a.rtf"
printf 'Beta b@example.net' >"$HARNESS_WORK/b.txt"
printf '{\\rtf1\\ansi Gamma c@example.org\\par}' >"$HARNESS_WORK/c.rtf"
printf 'Delta' >"$HARNESS_WORK/d.txt"

harness_start_app a.rtf b.txt
main=$(harness_wait_window Trawlex)
first_pid=$HARNESS_APP_PID
harness_screenshot two-files
# The last file opened is the active document.
edit_and_save b.txt 'two ' 'two Beta b@example.net'
# The Window menu lists the documents last; Up from its first item reaches
# b.txt, then a.rtf.
harness_menu "$main" w Up Up Return
edit_and_save a.rtf 'one ' 'one Alpha a@example.com'

status=0
timeout "$HARNESS_TIMEOUT" "$HARNESS_APP" c.rtf >>"$HARNESS_ARTEFACTS/second.log" 2>&1 || status=$?
harness_expect_eq "exit status of the second start" 0 "$status"
harness_process_gone "$first_pid" && harness_fail "the running program ended"
edit_and_save c.rtf 'three ' 'three Gamma c@example.org'
harness_screenshot handed-over
harness_menu "$main" f x
harness_wait_exit

# A crash leaves the socket behind; the next start runs and listens anew.
harness_start_app d.txt
main=$(harness_wait_window Trawlex)
socket=$(find "$XDG_RUNTIME_DIR" -type s -name 'io.github.trawlex.Trawlex.*')
[[ -n $socket ]] || harness_fail "the running program has no socket in $XDG_RUNTIME_DIR"
kill -KILL "$HARNESS_APP_PID"
harness_wait_until "$HARNESS_TIMEOUT" harness_process_gone "$HARNESS_APP_PID" || harness_fail "the program did not end"
wait "$HARNESS_APP_PID" 2>/dev/null || true
[[ -S $socket ]] || harness_fail "the crashed program left no socket to test with"
harness_start_app d.txt
main=$(harness_wait_window Trawlex)
edit_and_save d.txt 'four ' 'four Delta'
harness_menu "$main" f x
harness_wait_exit
