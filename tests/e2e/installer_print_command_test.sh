#!/usr/bin/env bash
# The installer printing the manual to a print command that fails, in a real
# terminal of 80 x 25 whose screen is also the installer's standard error:
# the status row shows the printer's not-ready text and the menu goes on; what
# the command wrote to standard error does not scribble over the full screen
# but comes after the installer's closing message.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

term_setup
printer='|cat >/dev/null; echo "lp: DRUCKAUFTRAG ABGELEHNT" >&2; exit 3'
# As term_installer_command, but standard error stays on the terminal.
installer=$(printf 'cd %q && env TERM=tmux-256color LANG=C.UTF-8 HOME=%q SIPPKART_DRIVES=C=%q SIPPKART_PRINTER=%q SIPPKART_READY_REPORT=%q ./INSTALL.EXE' \
    "$term_tmp/dist" "$term_tmp/home" "$term_tmp/home" "$printer" "$term_ready_file")
term_start 80 25 "$installer; echo \$? >$term_tmp/status.txt; exec sleep 60"
term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not appear"

term_keys Down Down Enter # DOKUMENTATION DRUCKEN
term_wait_for "FEHLER: DRUCKER NICHT BEREIT" || term_fail "the failed printout was not reported"
screen=$(term_capture)
grep -qF "DRUCKAUFTRAG ABGELEHNT" <<<"$screen" &&
    term_fail "the command's standard error was written over the full screen"
sed -n 10p <<<"$screen" | grep -qF "PROGRAMM  INSTALLIEREN" || term_fail "the menu is not whole"
echo "ok: the status row tells of the failed print command; the screen stays whole"

term_send_keys Down Down Down Down Enter # INSTALLATION BEENDEN: no report follows
term_expect_clean_end
screen=$(term_capture)
[ "$(sed -n 1p <<<"$screen")" = "INSTALLATION SippKart BEENDET.." ] ||
    term_fail "the closing message is not first on the terminal"
grep -qF "lp: DRUCKAUFTRAG ABGELEHNT" <<<"$screen" ||
    term_fail "the command's standard error did not come after the end"
echo "ok: the command's standard error follows the closing message"
echo "PASS"
