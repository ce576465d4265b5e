#!/usr/bin/env bash
# Help > About on the real binary: the About box opens over the main window,
# "System Info..." starts the program that the user's registry file names,
# with no arguments, and leaves the box open; Esc closes it. Without a registry
# file the button says "System Information Is Unavailable At This Time".
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/lib/harness.sh"

open_about() {
    harness_menu "$main" h a
    harness_wait_window "About Trawlex"
}

harness_begin

marker=$HARNESS_WORK/started
program=$HARNESS_WORK/sysinfo.sh
printf '#!/bin/sh\necho "$#" > "%s"\n' "$marker" >"$program"
chmod +x "$program"
mkdir -p "$XDG_CONFIG_HOME/Trawlex"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"PATH"="%s"\r\n' \
    "$program" >"$XDG_CONFIG_HOME/Trawlex/registry.reg"

harness_start_app
main=$(harness_wait_window Trawlex)

about=$(open_about)
read -r _ _ width height < <(harness_geometry "$about")
harness_expect_eq "About box size (pixels)" "391 242" "$width $height"
harness_screenshot about
harness_keys "$about" alt+s
harness_wait_until "$HARNESS_TIMEOUT" test -s "$marker" || harness_fail "System Info started nothing"
harness_expect_eq "arguments given to the program" 0 "$(cat "$marker")"
harness_find_window "About Trawlex" >/dev/null || harness_fail "the About box closed on System Info"
harness_keys "$about" Escape
harness_wait_gone "$about"

# Without the registry file every lookup fails, and the button says so.
rm "$XDG_CONFIG_HOME/Trawlex/registry.reg" "$marker"
about=$(open_about)
harness_keys "$about" alt+s
box=$(harness_wait_window Trawlex "$main")
harness_screenshot unavailable
harness_expect_eq "message box title" Trawlex "$(xdotool getwindowname "$box")"
harness_keys "$box" Return
harness_wait_gone "$box"
[[ ! -e $marker ]] || harness_fail "something was started without a registry file"
harness_keys "$about" Escape
harness_wait_gone "$about"

harness_menu "$main" f x
harness_wait_exit
