#!/usr/bin/env bash
# Closing the window as a window manager's close button does ends the program
# as its END icon does: exit code 0 and the closing screen left behind. So do
# SIGTERM and SIGHUP (the terminal the program was started from closed) while
# it waits idle; with cards unsaved, SIGHUP first brings the save question.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

expect_closing() {
    e2e_wait_for_exit 10
    [ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after $1"
    grep -q "R A D O Z I Z E" "$e2e_tmp/stdout.txt" || e2e_fail "no closing screen after $1"
    echo "ok: $1 ended the program with exit code 0 and the closing screen"
}

start_again() {
    e2e_start_program
    e2e_find_window
    e2e_expect_screen main
}

e2e_launch
e2e_expect_screen main
python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$e2e_window" ||
    e2e_fail "could not send the close request"
expect_closing "closing the window"

for signal in TERM HUP; do
    start_again # ready: the program sleeps in its wait for the next event
    kill -"$signal" "$e2e_program_pid"
    expect_closing "SIG$signal while idle"
done

# A card entered with NEU and not saved: SIGHUP asks whether to save it.
start_again
e2e_click 570 220
for value in herr hans mueller m; do
    e2e_type "$value"
    e2e_key Return
done
for _ in $(seq 14); do
    e2e_key Return
done
e2e_expect_screen confirm
e2e_type j # DATEN SPEICHERN: the card joins the list, the list is unsaved
e2e_expect_screen main
kill -HUP "$e2e_program_pid"
e2e_wait_ready confirm || e2e_fail "no save question after SIGHUP with an unsaved card"
e2e_screenshot "$e2e_tmp/question.png"
[ "$(e2e_count_colour "$e2e_tmp/question.png" 170 200 470 230 "170,0,0")" -gt 20 ] ||
    e2e_fail "no save question drawn after SIGHUP with an unsaved card"
echo "ok: SIGHUP with an unsaved card brought the save question"
e2e_type n
expect_closing "answering N to the save question after SIGHUP"
echo "PASS"
