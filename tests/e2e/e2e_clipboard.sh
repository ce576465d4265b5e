#!/usr/bin/env bash
# Cut, copy and paste through the real X clipboard, with xclip as the other
# application: text that xclip offers pastes as plain text; Ctrl+C in a
# document leaves RTF markup on the clipboard as plain text and nothing else;
# RTF copied from one document window pastes into another with its bold.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require xclip unrtf

XCLIP_PID=
end_xclip() {
    if [[ -n $XCLIP_PID ]]; then
        kill "$XCLIP_PID" 2>/dev/null || true
        wait "$XCLIP_PID" 2>/dev/null || true
        XCLIP_PID=
    fi
}

clipboard_text() { xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [[ $(clipboard_text) == "$1" ]]; }
clipboard_starts_with() { [[ $(clipboard_text) == "$1"* ]]; }

# Makes xclip the clipboard's owner, offering the text as plain text. It runs
# in the foreground of its own background job so that it can be ended by PID.
offer_from_xclip() {
    end_xclip
    printf '%s' "$1" | xclip -quiet -i -selection clipboard >>"$HARNESS_ARTEFACTS/xclip.log" 2>&1 &
    XCLIP_PID=$!
    harness_wait_until "$HARNESS_TIMEOUT" clipboard_is "$1" || harness_fail "xclip did not take the clipboard"
}

# Presses the keys in the app, which must take the clipboard from xclip (xclip
# ends when it loses it) and leave RTF markup there.
take_clipboard_with() {
    harness_keys "$main" "$@"
    harness_wait_until "$HARNESS_TIMEOUT" harness_process_gone "$XCLIP_PID" ||
        harness_fail "$* did not take the clipboard"
    end_xclip
    clipboard_starts_with '{\rtf' ||
        harness_fail "$* left no RTF markup on the clipboard: $(clipboard_text | head -c 200)"
}

copy_whole_document() { take_clipboard_with ctrl+a ctrl+c; }

# The clipboard's markup as HTML, where bold text shows as <b>...</b>.
clipboard_as_html() { clipboard_text | unrtf --html 2>/dev/null | tr -d '\n'; }
# The visible text of the clipboard's markup.
clipboard_rtf_text() { clipboard_text | harness_rtf_text | tr -d '\n'; }

harness_begin
# xclip is ended before the harness ends the rest, and the test's status kept.
trap 'status=$?; end_xclip; (exit "$status"); harness_end' EXIT
harness_start_app
main=$(harness_wait_window Trawlex)

# Plain text from another application arrives as it is, markup characters included.
offer_from_xclip 'plain {\b from} xclip'
harness_keys "$main" ctrl+v
copy_whole_document
clipboard_text >"$HARNESS_ARTEFACTS/plain-copy.rtf"
harness_expect_eq "text of the copied markup" 'plain {\b from} xclip' "$(clipboard_rtf_text)"
[[ $(clipboard_as_html) != *"<b>"* ]] || harness_fail "plain text pasted as bold"

# Only plain text is offered: no RTF or HTML format besides it.
targets=$(xclip -o -selection clipboard -t TARGETS)
echo "$targets" >"$HARNESS_ARTEFACTS/targets.txt"
grep -qx 'UTF8_STRING\|text/plain.*' <<<"$targets" || harness_fail "no plain text offered: $targets"
if grep -Eiq 'rtf|html|richtext|opendocument' <<<"$targets"; then
    harness_fail "a format other than plain text is offered: $targets"
fi

# RTF from xclip arrives formatted; copied from Document 1 and pasted into a
# new Document 2, it keeps its bold.
offer_from_xclip '{\rtf1\ansi normal {\b strong} end}'
harness_keys "$main" ctrl+a ctrl+v
copy_whole_document
[[ $(clipboard_as_html) == *"<b>strong</b>"* ]] || harness_fail "RTF from xclip lost its bold: $(clipboard_text)"

harness_keys "$main" ctrl+n ctrl+v
offer_from_xclip 'something else'
copy_whole_document
clipboard_text >"$HARNESS_ARTEFACTS/second-document.rtf"
html=$(clipboard_as_html)
[[ $html == *"<b>strong</b>"* ]] ||
    harness_fail "the pasted text lost its bold in the second document: $(clipboard_text)"
[[ $html == *normal* && $html == *end* ]] ||
    harness_fail "the second document does not hold the whole text: $(clipboard_text)"
harness_screenshot two-documents

# Ctrl+X takes the text out of the document and leaves its markup behind.
offer_from_xclip 'before cut'
take_clipboard_with ctrl+a ctrl+x
[[ $(clipboard_as_html) == *"<b>strong</b>"* ]] || harness_fail "Ctrl+X left other markup: $(clipboard_text)"
offer_from_xclip 'after cut'
copy_whole_document
harness_expect_eq "text left after Ctrl+X" '' "$(clipboard_rtf_text)"
