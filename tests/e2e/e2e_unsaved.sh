#!/usr/bin/env bash
# Work is not lost by a key: typed text and then File > Exit brings the
# question "Save changes?", and Escape keeps the program and the text; Save
# As onto an existing file asks first, and Escape leaves the file byte for
# byte; Don't Save then ends the program.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require xclip cmp

# The active document's whole text, through the clipboard.
document_text() {
    harness_keys "$main" ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null
}

harness_begin
printf 'not to be replaced\n' >"$HARNESS_WORK/existing.txt"
cp "$HARNESS_WORK/existing.txt" "$HARNESS_ARTEFACTS/existing-before.txt"
harness_start_app
main=$(harness_wait_window Trawlex)

harness_type "$main" 'typed and never saved'
harness_menu "$main" f x
box=$(harness_wait_window Trawlex "$main")
harness_screenshot save-question
harness_keys "$box" Escape
harness_wait_gone "$box"
kill -0 "$HARNESS_APP_PID" 2>/dev/null || harness_fail "Escape at the question ended the program"
harness_expect_eq "the text after Escape" 'typed and never saved' "$(document_text)"

# Save As onto the existing file: the question comes after the dialog, and
# Escape keeps the file.
harness_menu "$main" f a
dialog=$(harness_wait_window 'Save As' "$main")
harness_keys "$dialog" ctrl+a
harness_type "$dialog" "$HARNESS_WORK/existing.txt"
for _ in 1 2 3; do
    harness_keys "$dialog" Return
    harness_wait_until 2 harness_window_hidden "$dialog" && break
done
box=$(harness_wait_window Trawlex "$main")
harness_screenshot replace-question
harness_keys "$box" Escape
harness_wait_gone "$box"
sleep 0.5
cmp "$HARNESS_ARTEFACTS/existing-before.txt" "$HARNESS_WORK/existing.txt" ||
    harness_fail "Escape at the replace question changed the file"
echo "ok: the existing file is as it was"
harness_expect_eq "files in the working directory" 'existing.txt' "$(cd "$HARNESS_WORK" && echo *)"

# Don't Save lets the text go and the program ends.
harness_menu "$main" f x
box=$(harness_wait_window Trawlex "$main")
harness_keys "$box" alt+n
harness_wait_exit
