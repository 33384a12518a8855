#!/usr/bin/env bash
# A target path pasted into the installer's terminal in one piece arrives
# whole, though it is longer than the fifteen keys the keyboard buffer holds:
# the installation goes into the pasted directory, not into one named by the
# path's first fifteen characters.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

term_setup
pasted='C:\familie\adressen\sippkart1\'
[ "${#pasted}" -eq 30 ] || term_fail "the pasted path is not 30 characters long"
# The first fifteen characters name a directory that exists: nothing may be
# installed there.
mkdir -p "$term_tmp/home/FAMILIE/ADRESSE"

term_start 80 25 "$(term_installer_command); exec sleep 60"
term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not appear"
term_keys Enter
term_wait_for "QUELL PFAD" || term_fail "the installation screen did not appear"
term_keys C-l
term_keys -l "$pasted"
term_wait_for 'C:\FAMILIE\ADRESSEN\SIPPKART1\' || term_fail "the pasted path did not arrive whole"
term_keys Enter
term_wait_for "VERZEICHNIS NEU ANLEGEN" || term_fail "no question for the new directory"
term_keys j
term_wait_for "PROGRAMM  INSTALLIEREN" 10 || term_fail "no menu after the installation"
installed="$term_tmp/home/FAMILIE/ADRESSEN/SIPPKART1"
for name in SIPPKART.EXE SIPPKART.ICN SIPPKART.DOC WANDLER.EXE HINWEISE.TXT; do
    [ -f "$installed/$name" ] || term_fail "$name was not installed into the pasted path"
done
[ -z "$(ls -A "$term_tmp/home/FAMILIE/ADRESSE")" ] ||
    term_fail "something was installed into the path's first fifteen characters"
echo "ok: a pasted path of 30 characters arrives whole"
echo "PASS"
