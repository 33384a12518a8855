#!/usr/bin/env bash
# The installer as a person uses it, in a real terminal of 80 x 25: the menu,
# a target DOS refuses, the installation into C:\ADRESSEN\ (the files and
# their times checked on the host), the manual shown and scrolled, the manual
# printed to a printer file, and the end, whose closing message stays on the
# terminal.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

term_setup
dist="$term_tmp/dist"
installed="$term_tmp/home/ADRESSEN"
manual_line() { iconv -f CP437 -t UTF-8 "$dist/SIPPKART.DOC" | tr -d '\r' | sed -n "${1}p"; }
trimmed() { sed 's/[[:space:]]*$//'; }
esc=$'\e'

# The shell stays in the pane after the installer, so that all it wrote is
# still read by tmux (a pane whose program has just ended may lose its last output).
# It starts once its output is recorded, so that the bytes it sends to the
# terminal can be read as well as the screen.
term_start 80 25 "until [ -e $term_tmp/recording ]; do sleep 0.05; done; $(term_installer_command); echo \$? >$term_tmp/status.txt; exec sleep 60"
term_tmux pipe-pane -o -t e2e "cat >>$term_tmp/output.bin"
touch "$term_tmp/recording"
term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not appear"
screen=$(term_capture)
grep -qF "│ I N S T A L L  1.73" <<<"$screen" || term_fail "no title in the panel"
grep -qF "╒═══" <<<"$screen" || term_fail "no double frame"
[ "$(grep -o 'SippKart' <<<"$screen" | wc -l)" -gt 5 ] || term_fail "no names scattered"
# The names in the redefined colour 4, a dark blue (index 18), on blue (19).
term_row 1 -e | grep -qF "${esc}[38;5;18m" || term_fail "the names are not dark blue"
term_row 10 -e | grep -qF "${esc}[5m" || term_fail "line 1 is not highlighted blinking"
echo "ok: the start screen with its menu"

# The rows of the menu's lines 1 to 5 are 10 to 14; the one chosen blinks.
blinking_line() {
    local line
    for line in 1 2 3 4 5; do
        term_row $((line + 9)) -e | grep -qF "${esc}[5m" && echo "$line"
    done
    return 0
}
shows_chosen_line() { [ "$(blinking_line)" = "$1" ]; }
term_keys Down
term_wait_ready "menu 2" || term_fail "Down did not choose line 2 (last report: $(term_last_report))"
term_wait_until shows_chosen_line 2 || term_fail "Down did not move the highlight alone to line 2"
term_keys Up
term_wait_ready "menu 1" || term_fail "Up did not choose line 1 (last report: $(term_last_report))"
term_wait_until shows_chosen_line 1 || term_fail "Up did not move the highlight back alone"
echo "ok: Up and Down move the highlight"

# Installation into the default directory, made on J, after a refused one.
term_keys Enter
term_wait_for "QUELL PFAD" || term_fail "the installation screen did not appear"
term_row 10 | grep -qF 'A:\' || term_fail "the source path A:\\ is not shown"
term_row 12 | grep -qF 'C:\ADRESSEN\' || term_fail "the default target is not offered"

# A target with a name DOS never allows cannot be made; the entry is asked again.
term_keys C-l
term_keys -l 'C:\A:B\'
term_keys Enter
term_wait_for "VERZEICHNIS NEU ANLEGEN" || term_fail "no question for the refused directory"
term_send_keys j # the message shows a while, then the entry is asked again
term_wait_for "FEHLER: PFAD NICHT GEFUNDEN" || term_fail "no message for the refused directory"
term_wait_ready install || term_fail "the target was not asked again (last report: $(term_last_report))"
term_wait_for "PFAD EINGEBEN oder [ESC]" || term_fail "the target was not asked again"
[ -z "$(find "$term_tmp/home" -mindepth 1)" ] || term_fail "the refused directory reached the disk"
echo "ok: a target named C:\\A:B\\ is refused with the message of a path not found"

# The default target, offered again.
term_keys Enter
term_wait_for "VERZEICHNIS NEU ANLEGEN" || term_fail "no question for the new directory"
term_keys j
term_wait_for "PROGRAMM  INSTALLIEREN" 10 || term_fail "no menu after the installation"
for name in SIPPKART.EXE SIPPKART.ICN SIPPKART.DOC WANDLER.EXE HINWEISE.TXT; do
    [ -f "$installed/$name" ] || term_fail "$name was not installed"
    cmp -s "$dist/$name" "$installed/$name" || term_fail "$name differs from its source"
    source_time=$(stat -c %Y "$dist/$name")
    # File times are kept as DOS keeps them: to the even second.
    [ "$(stat -c %Y "$installed/$name")" -eq $((source_time - source_time % 2)) ] ||
        term_fail "$name does not keep its time"
done
[ -x "$installed/SIPPKART.EXE" ] || term_fail "the installed program cannot be run"
[ -x "$installed/WANDLER.EXE" ] || term_fail "the installed converter cannot be run"
[ "$(find "$installed" -mindepth 1 | wc -l)" -eq 5 ] || term_fail "stray files in $installed"
echo "ok: installed into C:\\ADRESSEN\\ with the files' times"

# The manual, scrolled three lines down.
term_keys Down Enter
term_wait_for "[PFEIL OBEN] & [PFEIL UNTEN] = SCROLLEN" || term_fail "the manual viewer did not open"
[ "$(term_row 2 | trimmed)" = "$(manual_line 1 | trimmed)" ] || term_fail "the manual's first line is not on row 2"
# Row $1 shows the manual's line $2.
shows_manual_line() { [ "$(term_row "$1" | trimmed)" = "$(manual_line "$2" | trimmed)" ]; }
term_keys Down Down Down
term_wait_until shows_manual_line 2 4 || term_fail "Down did not scroll the manual"
shows_manual_line 23 25 || term_fail "the page does not end with line 25"
term_keys Up
term_wait_until shows_manual_line 2 3 || term_fail "Up did not scroll back"
term_keys Escape
term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "Esc did not return to the menu"
echo "ok: the manual shown and scrolled"

# Printing: an empty line, then every line with a margin of four blanks.
# The printout is over once the menu waits for a key again.
term_keys Down Down Enter
term_wait_ready "menu 1" || term_fail "no menu after printing (last report: $(term_last_report))"
expected="$term_tmp/expected.prn"
{ printf '\r\n'; sed 's/^/    /' "$dist/SIPPKART.DOC"; } >"$expected"
cmp -s "$expected" "$term_tmp/printer.out" || term_fail "the printout differs from the manual with its margin"
echo "ok: the manual printed with its margin"

# The last line ends the installer; its closing message stays. Its Enter is
# answered by no report: the installer ends.
term_keys Down Down Down Down
term_wait_ready "menu 5" || term_fail "Down did not choose line 5 (last report: $(term_last_report))"
term_tmux send-keys -t e2e Enter
term_expect_clean_end
screen=$(term_capture)
[ "$(sed -n 1p <<<"$screen")" = "INSTALLATION SippKart BEENDET.." ] ||
    term_fail "the closing message is not on the terminal"
grep -qF "PROGRAMM" <<<"$screen" && term_fail "the menu stayed on the normal screen"
echo "ok: the closing message stays after the end"

# The text cursor is the PC's blinking underline while the installer runs, and
# the terminal's own cursor style again afterwards (tmux's Ss and Se).
grep -qF "${esc}[3 q" "$term_tmp/output.bin" || term_fail "the cursor was not made an underline"
tail -c 200 "$term_tmp/output.bin" | grep -qF "${esc}[2 q" ||
    term_fail "the cursor style was not given back at the end"
echo "ok: an underline cursor, the terminal's own one afterwards"
echo "PASS"
