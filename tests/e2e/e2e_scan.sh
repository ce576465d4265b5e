#!/usr/bin/env bash
# The scan as a person runs it: Scan on the empty start-up document asks for a
# text; addresses typed into Document 1 and scanned with the toolbar button
# open "RESULTS.txt", and File > Save on that window writes RESULTS.txt into
# the working directory, without a dialog, as RTF whose text is the list.
# The results window has no unsaved changes of its own; the typed letter has.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require unrtf

harness_begin
harness_start_app
main=$(harness_wait_window Trawlex)

harness_click_picture "$main" Scan
box=$(harness_wait_window Trawlex "$main")
harness_screenshot scan-empty-document
harness_keys "$box" Return
harness_wait_gone "$box"

harness_type "$main" 'Write to Ann a@example.com'
harness_keys "$main" Return
harness_type "$main" 'b@example.net or'
harness_keys "$main" Return
harness_type "$main" '<c@example.org> today'
harness_click_picture "$main" Scan
harness_screenshot after-scan

harness_menu "$main" f s
harness_wait_until "$HARNESS_TIMEOUT" test -s "$HARNESS_WORK/RESULTS.txt" ||
    harness_fail "File > Save wrote no RESULTS.txt into the working directory"
[[ $(head -c 5 "$HARNESS_WORK/RESULTS.txt") == '{\rtf' ]] || harness_fail "RESULTS.txt is not RTF"
# The first entry keeps everything from the start of the text; later ones are
# cut at the line break before them, and the less-than sign is a terminator.
harness_expect_eq "saved results" \
    $'Write to Ann a@example.com\nb@example.net\nc@example.org' \
    "$(harness_rtf_text "$HARNESS_WORK/RESULTS.txt")"

# The typed letter was never saved: Exit asks, and Don't Save ends the program.
harness_menu "$main" f x
box=$(harness_wait_window Trawlex "$main")
harness_keys "$box" alt+n
harness_wait_exit
