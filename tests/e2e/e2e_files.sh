#!/usr/bin/env bash
# Files as a person moves them: Ctrl+O in the real file dialog (path typed,
# Enter) opens a plain-text file into Document 1; after an edit, File > Save As
# writes a new path, and File > Save writes there again without a dialog. Both
# writes are RTF whose text is what the window shows; the plain-text source is
# left as it was. A plain-text file opened, edited and saved stays plain text
# in its encoding and with its line breaks.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require unrtf

rtf_text_is() { [[ $(head -c 5 "$1" 2>/dev/null) == '{\rtf' && $(harness_rtf_text "$1") == "$2" ]]; }

# Types a path into the file dialog's name field and accepts it. While the
# name completer's list is up, Enter only closes the list, so Enter is pressed
# again for as long as the dialog stays.
answer_file_dialog() {
    local dialog=$1 path=$2
    harness_keys "$dialog" ctrl+a
    harness_type "$dialog" "$path"
    for _ in 1 2 3; do
        harness_keys "$dialog" Return
        harness_wait_until 2 harness_window_hidden "$dialog" && return 0
    done
    harness_fail "the file dialog did not take $path"
}

harness_begin
printf 'first line\nsecond line' >"$HARNESS_WORK/notes.txt"
harness_start_app
main=$(harness_wait_window Trawlex)

harness_keys "$main" ctrl+o
dialog=$(harness_wait_window Open "$main")
harness_screenshot open-dialog
answer_file_dialog "$dialog" "$HARNESS_WORK/notes.txt"
# The file is read on a thread of its own, and the window takes no typing
# until its document is in: on a busy machine that may be after the dialog
# has gone.
sleep 0.5

harness_keys "$main" ctrl+End
harness_type "$main" ' edited'
harness_menu "$main" f a
dialog=$(harness_wait_window 'Save As' "$main")
answer_file_dialog "$dialog" "$HARNESS_WORK/copy.rtf"
harness_wait_until "$HARNESS_TIMEOUT" rtf_text_is "$HARNESS_WORK/copy.rtf" $'first line\nsecond line edited' ||
    harness_fail "Save As did not write the edited text as RTF: $(head -c 300 "$HARNESS_WORK/copy.rtf")"
echo "ok: Save As wrote copy.rtf"

harness_type "$main" ' twice'
harness_menu "$main" f s
harness_wait_until "$HARNESS_TIMEOUT" rtf_text_is "$HARNESS_WORK/copy.rtf" $'first line\nsecond line edited twice' ||
    harness_fail "Save did not write to the Save As path: $(head -c 300 "$HARNESS_WORK/copy.rtf")"
echo "ok: Save wrote copy.rtf again"
harness_screenshot after-save
if harness_find_other_window "$main" >/dev/null; then
    harness_fail "Save on a titled document showed a window"
fi
harness_expect_eq "the opened plain-text file" $'first line\nsecond line' "$(cat "$HARNESS_WORK/notes.txt")"
harness_expect_eq "files in the working directory" 'copy.rtf notes.txt' "$(cd "$HARNESS_WORK" && echo *)"

bytes_are() { [[ $(od -An -tx1 "$1") == $(printf '%b' "$2" | od -An -tx1) ]]; }
printf 'caf\xe9\r\nlast' >"$HARNESS_WORK/legacy.txt"
harness_keys "$main" ctrl+o
dialog=$(harness_wait_window Open "$main")
answer_file_dialog "$dialog" "$HARNESS_WORK/legacy.txt"
sleep 0.5
harness_keys "$main" ctrl+End
harness_type "$main" ' line'
harness_menu "$main" f s
harness_wait_until "$HARNESS_TIMEOUT" bytes_are "$HARNESS_WORK/legacy.txt" 'caf\xe9\r\nlast line' ||
    harness_fail "Save did not write Windows-1252 with CR LF: $(od -c "$HARNESS_WORK/legacy.txt" | head -n 3)"
echo "ok: Save wrote legacy.txt back as Windows-1252 plain text with CR LF"

harness_menu "$main" f x
harness_wait_exit
