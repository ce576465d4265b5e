#!/usr/bin/env bash
# Cut, copy and paste through the real X clipboard, with xclip as the other
# application: Ctrl+C in a document offers the bare text (what other programs
# paste) and RTF (text/rtf, application/rtf); plain text from xclip pastes as
# it is; RTF from xclip, and text carrying the RTF signature, paste formatted;
# RTF copied from one document window pastes into another with its bold; a
# Copy of nothing leaves the clipboard alone; the primary selection offers the
# text only.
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

# The clipboard in one target (UTF8_STRING, the bare text, unless named).
clipboard_as() { xclip -o -selection clipboard -t "${1:-UTF8_STRING}" 2>/dev/null; }
clipboard_is() { [[ $(clipboard_as "$2") == "$1" ]]; }
clipboard_targets() { xclip -o -selection clipboard -t TARGETS 2>/dev/null; }

# Makes xclip the clipboard's owner, offering the text in one target
# (UTF8_STRING unless named). It runs in the foreground of its own
# background job so that it can be ended by PID.
offer_from_xclip() {
    local text=$1 target=${2:-UTF8_STRING}
    end_xclip
    printf '%s' "$text" | xclip -quiet -i -selection clipboard -t "$target" >>"$HARNESS_ARTEFACTS/xclip.log" 2>&1 &
    XCLIP_PID=$!
    harness_wait_until "$HARNESS_TIMEOUT" clipboard_is "$text" "$target" ||
        harness_fail "xclip did not take the clipboard"
}

# Presses the keys in the app, which must take the clipboard from xclip (xclip
# ends when it loses it) and offer text and RTF there.
take_clipboard_with() {
    harness_keys "$main" "$@"
    harness_wait_until "$HARNESS_TIMEOUT" harness_process_gone "$XCLIP_PID" ||
        harness_fail "$* did not take the clipboard"
    end_xclip
    clipboard_as text/rtf | head -c 5 | grep -qF '{\rtf' ||
        harness_fail "$* offered no RTF: $(clipboard_targets | tr '\n' ' ')"
}

copy_whole_document() { take_clipboard_with ctrl+a ctrl+c; }

# The clipboard's RTF as HTML, where bold text shows as <b>...</b>.
clipboard_as_html() { clipboard_as text/rtf | unrtf --html 2>/dev/null | tr -d '\n'; }

harness_begin
# xclip is ended before the harness ends the rest, and the test's status kept.
trap 'status=$?; end_xclip; (exit "$status"); harness_end' EXIT
harness_start_app
main=$(harness_wait_window Trawlex)

# Plain text from another application arrives as it is, markup characters included.
offer_from_xclip 'plain {\b from} xclip'
harness_keys "$main" ctrl+v
copy_whole_document
targets=$(clipboard_targets)
echo "$targets" >"$HARNESS_ARTEFACTS/targets.txt"
grep -qx 'UTF8_STRING' <<<"$targets" || harness_fail "no plain text offered: $targets"
grep -qx 'text/rtf' <<<"$targets" || harness_fail "no text/rtf offered: $targets"
grep -qx 'application/rtf' <<<"$targets" || harness_fail "no application/rtf offered: $targets"
harness_expect_eq "the copied text" 'plain {\b from} xclip' "$(clipboard_as UTF8_STRING)"
harness_expect_eq "text of the copied RTF" 'plain {\b from} xclip' "$(clipboard_as text/rtf | harness_rtf_text | tr -d '\n')"
[[ $(clipboard_as_html) != *"<b>"* ]] || harness_fail "plain text pasted as bold"

# RTF from xclip arrives formatted; copied from Document 1 and pasted into a
# new Document 2, it keeps its bold, while other programs get the bare text.
offer_from_xclip '{\rtf1\ansi normal {\b strong} end}' text/rtf
harness_keys "$main" ctrl+a ctrl+v
copy_whole_document
[[ $(clipboard_as_html) == *"<b>strong</b>"* ]] || harness_fail "RTF from xclip lost its bold: $(clipboard_as text/rtf)"
harness_expect_eq "the bare text of formatted text" 'normal strong end' "$(clipboard_as UTF8_STRING)"

harness_keys "$main" ctrl+n ctrl+v
offer_from_xclip 'something else'
copy_whole_document
clipboard_as text/rtf >"$HARNESS_ARTEFACTS/second-document.rtf"
html=$(clipboard_as_html)
[[ $html == *"<b>strong</b>"* ]] ||
    harness_fail "the pasted text lost its bold in the second document: $(clipboard_as text/rtf)"
[[ $html == *normal* && $html == *end* ]] ||
    harness_fail "the second document does not hold the whole text: $(clipboard_as text/rtf)"
harness_screenshot two-documents

# Text that starts with the RTF signature, as earlier versions copied it,
# arrives formatted.
offer_from_xclip '{\rtf1\ansi earlier {\b bold} copy}'
harness_keys "$main" ctrl+a ctrl+v
copy_whole_document
[[ $(clipboard_as_html) == *"<b>bold</b>"* ]] || harness_fail "RTF as text lost its bold: $(clipboard_as text/rtf)"
harness_expect_eq "the bare text of RTF pasted as text" 'earlier bold copy' "$(clipboard_as UTF8_STRING)"

# The primary selection, which a middle click pastes, carries the text only.
primary_targets=$(xclip -o -selection primary -t TARGETS 2>/dev/null)
echo "$primary_targets" >"$HARNESS_ARTEFACTS/primary-targets.txt"
grep -qx 'UTF8_STRING' <<<"$primary_targets" || harness_fail "the primary selection offers no text: $primary_targets"
if grep -Eiq 'rtf' <<<"$primary_targets"; then
    harness_fail "the primary selection offers markup: $primary_targets"
fi
harness_expect_eq "the primary selection" 'earlier bold copy' "$(xclip -o -selection primary 2>/dev/null)"

# Copy with nothing selected leaves another program's clipboard alone.
offer_from_xclip 'not replaced'
harness_keys "$main" ctrl+End ctrl+c
sleep 0.5
kill -0 "$XCLIP_PID" 2>/dev/null || harness_fail "Copy of nothing took the clipboard"
harness_expect_eq "the clipboard after a Copy of nothing" 'not replaced' "$(clipboard_as)"

# Ctrl+X takes the text out of the document and leaves it behind, formatted.
take_clipboard_with ctrl+a ctrl+x
[[ $(clipboard_as_html) == *"<b>bold</b>"* ]] || harness_fail "Ctrl+X left other markup: $(clipboard_as text/rtf)"
harness_expect_eq "the cut text" 'earlier bold copy' "$(clipboard_as)"
offer_from_xclip 'after cut'
harness_keys "$main" ctrl+a ctrl+c
sleep 0.5
kill -0 "$XCLIP_PID" 2>/dev/null || harness_fail "Copy in the emptied document took the clipboard"
