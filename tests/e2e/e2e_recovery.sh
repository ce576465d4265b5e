#!/usr/bin/env bash
# A kill loses nothing: text typed into a document is kept in a recovery copy
# in the state folder a few seconds later; after SIGKILL, the next start
# offers it back, and Return restores it into a window of its own, marked
# changed. Once the program ends normally, no copy is left.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

harness_require xclip

copies() { find "$XDG_STATE_HOME/Trawlex/recovery" -name '*.rtf' 2>/dev/null; }
has_copy() { [[ -n $(copies) ]]; }

harness_begin
harness_start_app
main=$(harness_wait_window Trawlex)
harness_type "$main" 'typed before the kill'
harness_wait_until "$HARNESS_TIMEOUT" has_copy || harness_fail "no recovery copy was written"
cp "$(copies | head -n1)" "$HARNESS_ARTEFACTS/copy.rtf"
echo "ok: recovery copy $(copies)"
[[ -z $(find "$HARNESS_WORK" -mindepth 1) ]] || harness_fail "something was written into the working directory"

kill -KILL "$HARNESS_APP_PID"
wait "$HARNESS_APP_PID" 2>/dev/null || true
HARNESS_APP_PID=

harness_start_app
main=$(harness_wait_window Trawlex)
box=$(harness_wait_window Trawlex "$main")
harness_screenshot restore-question
harness_keys "$box" Return
harness_wait_gone "$box"

# The restored document is the active one.
harness_keys "$main" ctrl+a ctrl+c
sleep 0.3
harness_expect_eq "the restored text" 'typed before the kill' "$(xclip -o -selection clipboard 2>/dev/null)"
harness_screenshot restored

# It is changed: Exit asks about it, and Don't Save lets it go with its copy.
harness_menu "$main" f x
box=$(harness_wait_window Trawlex "$main")
harness_keys "$box" alt+n
harness_wait_exit
harness_expect_eq "recovery copies after a normal end" '' "$(copies)"
harness_expect_eq "the recovery folder after a normal end" '' \
    "$(find "$XDG_STATE_HOME/Trawlex/recovery" -mindepth 1 2>/dev/null)"
