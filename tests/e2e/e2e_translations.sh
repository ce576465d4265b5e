#!/usr/bin/env bash
# The real binary speaks the user's language when it has a translation for
# it: trawlex_eo.qm (a few texts in Esperanto) beside the program, as a build
# leaves it, or in share/trawlex/translations of the prefix it is installed
# under. The command line's help and refusals, the command-line scan's
# names and the windows' texts are translated; without the file, English.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

translation=${TRAWLEX_E2E_TRANSLATION:?TRAWLEX_E2E_TRANSLATION names the test translation}

harness_begin

# A copy of the program in a prefix of its own, so that a translation can go
# beside it.
prefix=$HARNESS_ROOT/prefix
mkdir -p "$prefix/bin" "$prefix/share/trawlex/translations"
cp "$HARNESS_APP" "$prefix/bin/trawlex"
HARNESS_APP=$prefix/bin/trawlex
unset LC_ALL LC_MESSAGES
export LANG=eo.UTF-8 LANGUAGE=eo

usage() { "$HARNESS_APP" --help | head -n 1; }
refusal() { "$HARNESS_APP" --bogus 2>&1 >/dev/null | tail -n 1; }

harness_expect_eq "usage without a translation" "Usage: trawlex [--new-instance] [FILE...]" "$(usage)"

cp "$translation" "$prefix/bin/"
harness_expect_eq "usage beside the program" "Uzo: trawlex [--new-instance] [DOSIERO...]" "$(usage)"
harness_expect_eq "refusal" "Provu 'trawlex --help' por pliaj informoj." "$(refusal)"
printf 'Write to a@example.com' >letter.txt
first=$(printf 'Ask b@example.net' | "$HARNESS_APP" --scan --lf - letter.txt | head -n 1)
harness_expect_eq "standard input's name in the scan" "(norma enigo):Ask b@example.net" "$first"

mv "$prefix/bin/$(basename "$translation")" "$prefix/share/trawlex/translations/"
harness_expect_eq "usage from the installed folder" "Uzo: trawlex [--new-instance] [DOSIERO...]" "$(usage)"

harness_start_app
main=$(harness_wait_window Trawlex)
harness_menu "$main" h a
about=$(harness_wait_window "Pri Trawlex")
harness_screenshot about
harness_keys "$about" Escape
harness_wait_gone "$about"
harness_menu "$main" f x
harness_wait_exit
