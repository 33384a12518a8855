#!/usr/bin/env bash
# The installer leaves the terminal as it found it: killed by SIGTERM, SIGHUP
# or SIGINT in the middle of the menu, or crashing there (a SIGSEGV, as a
# fault in the program would raise it), echo and line editing are back; the
# interrupt key is an ordinary key; a terminal smaller than 80 x 25 gets one
# line and exit status 1; one made smaller while the installer runs shows its
# notice in whole words until the menu fits again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

term_setup

# A shell in the pane runs the installer and then tells how it ended and how
# the terminal is set.
line_2_blinks() { term_row 11 -e | grep -qF $'\e[5m'; }

run_and_kill() {
    local signal=$1 expected_status=$2
    local done_file="$term_tmp/done.$signal"
    term_start 80 25 "stty -a >$term_tmp/before.txt; $(term_installer_command); \
echo \$? >$term_tmp/status.txt; stty -a >$term_tmp/after.txt; touch $done_file; exec sleep 60"
    term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not appear"
    term_keys C-c
    term_keys Down
    term_wait_ready "menu 2" || term_fail "the menu stopped after the interrupt key"
    term_wait_until line_2_blinks || term_fail "the menu did not show line 2 chosen"
    local installer
    installer=$(pgrep -P "$(term_pane_pid)" -x INSTALL.EXE) || term_fail "no installer process"
    kill "-$signal" "$installer"
    for _ in $(seq 100); do
        [ -e "$done_file" ] && break
        sleep 0.05
    done
    [ -e "$done_file" ] || term_fail "the shell did not go on after SIG$signal"
    [ "$(cat "$term_tmp/status.txt")" -eq "$expected_status" ] ||
        term_fail "status $(cat "$term_tmp/status.txt") after SIG$signal, expected $expected_status"
    grep -qw -- "-echo" "$term_tmp/after.txt" && term_fail "echo is off after SIG$signal"
    grep -qw -- "-icanon" "$term_tmp/after.txt" && term_fail "line editing is off after SIG$signal"
    diff "$term_tmp/before.txt" "$term_tmp/after.txt" >&2 ||
        term_fail "the terminal's settings changed after SIG$signal"
    grep -qF "PROGRAMM" <<<"$(term_capture)" && term_fail "the full screen stayed after SIG$signal"
    echo "ok: the interrupt key is a key; SIG$signal restores the terminal"
}

run_and_kill TERM 143
run_and_kill HUP 129
run_and_kill INT 130
run_and_kill SEGV 139

# Resized below 80 x 25 the pane shows the notice, on one line where it fits
# and otherwise broken between words; every word on the screen is one of the
# notice's words, whole.
notice="TERMINAL ZU KLEIN: 80 x 25 ZEICHEN.."
resize_to() {
    term_tmux resize-window -t e2e -x "$1" -y "$2"
}
# Waits until the screen's first rows are the lines given, the rest empty.
wait_for_rows() {
    local expected
    expected=$(printf '%s\n' "$@")
    for _ in $(seq 200); do
        [ "$(term_capture | sed -e 's/ *$//' -e '/^$/d')" = "$expected" ] && return 0
        sleep 0.05
    done
    return 1
}
words_are_whole() {
    local word
    for word in $(term_capture); do
        case " $notice " in
        *" $word "*) ;;
        *) return 1 ;;
        esac
    done
}
term_start 80 25 "$(term_installer_command)"
term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not appear"
resize_to 40 20
wait_for_rows "$notice" || term_fail "no one-line notice at 40 x 20"
words_are_whole || term_fail "a word is broken at 40 x 20"
resize_to 30 10
wait_for_rows "TERMINAL ZU KLEIN: 80 x 25" "ZEICHEN.." || term_fail "no notice at 30 x 10"
words_are_whole || term_fail "a word is broken at 30 x 10"
resize_to 12 6
wait_for_rows "TERMINAL ZU" "KLEIN: 80 x" "25 ZEICHEN.." || term_fail "no notice at 12 x 6"
words_are_whole || term_fail "a word is broken at 12 x 6"
resize_to 80 25
term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not come back at 80 x 25"
grep -qF "ZU KLEIN" <<<"$(term_capture)" && term_fail "the notice stayed at 80 x 25"
echo "ok: a terminal made smaller shows the notice in whole words, then the menu again"

# The status is written by the pane's shell: tmux may show the pane as dead
# without knowing it.
small_status="$term_tmp/small-status.txt"
term_start 70 20 "$(term_installer_command); echo \$? >$(printf %q "$small_status")"
for _ in $(seq 200); do
    [ -s "$small_status" ] && break
    sleep 0.05
done
[ -s "$small_status" ] || term_fail "the installer did not end in a small terminal"
status=$(cat "$small_status")
[ "$status" -eq 1 ] || term_fail "exit status $status in a small terminal"
grep -qF "FEHLER: DAS TERMINAL HAT 70 x 20 ZEICHEN, DIE INSTALLATION BRAUCHT 80 x 25.." \
    "$term_tmp/stderr.txt" || term_fail "no message for the small terminal"
echo "ok: a small terminal gets one line and status 1"
echo "PASS"
