#!/usr/bin/env bash
# Closing the window as a window manager's close button does ends the program
# as its END icon does: exit code 0 and the closing screen left behind.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_launch
e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"
python3 "$(dirname "${BASH_SOURCE[0]}")/close_window.py" "$e2e_window" ||
    e2e_fail "could not send the close request"
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after closing the window"
grep -q "R A D O Z I Z E" "$e2e_tmp/stdout.txt" || e2e_fail "no closing screen after closing"
echo "ok: closing the window ended the program with exit code 0 and the closing screen"
echo "PASS"
