#!/usr/bin/env bash
# Quitting with unsaved cards and saving them under a name the disk refuses
# (a directory of that name): the program does not end. The error stays in
# the status line, the cards stay on the screen, and END asks again; N then
# ends the program without saving.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Presses the keys given; the program must go on after them.
keys_and_wait() {
    e2e_key "$@"
    kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended after the keys $*"
}

# The leftmost black pixel of the status line's text row in a picture: a
# text of n characters is centred at x 249 and so begins at 249 - 4 n.
status_text_start() {
    convert "$1" -crop 495x14+2+462 +repage txt:- |
        awk -F'[,:]' '/#000000/ { if (min == "" || $1 < min) min = $1 } END { print min + 2 }'
}

status_digest() { e2e_region_digest "$1" 2 461 496 478; }
cards_digest() { e2e_region_digest "$1" 10 30 540 325; }

e2e_setup
programs=$e2e_tmp/home/ADRESSEN
# FAMILIE: three cards, each with its name and empty relation slots.
python3 - "$programs/FAMILIE" <<'PYTHON'
import struct, sys
records = b""
for number, name in enumerate(["ERSTER", "ZWEITER", "DRITTER"], start=1):
    record = bytearray(345)
    struct.pack_into("<h", record, 0, number)
    record[18] = len(name)
    record[19 : 19 + len(name)] = name.encode("ascii")
    struct.pack_into("<5h", record, 335, *([number] * 5))
    records += record
open(sys.argv[1], "wb").write(records)
PYTHON
mkdir "$programs/ORDNER"
e2e_start_xvfb
e2e_start_program
e2e_find_window
e2e_expect_screen main

# LOAD FAMILIE, then KLO and J: two cards, unsaved.
e2e_click 570 395
e2e_type familie
keys_and_wait Return
e2e_click 600 220
e2e_expect_screen confirm
keys_and_wait j
e2e_move 300 400
e2e_screenshot "$e2e_tmp/cards.png"
cards_before=$(cards_digest "$e2e_tmp/cards.png")

# END, J to saving, the file field emptied and ORDNER typed, Enter, Enter.
e2e_click 605 430
e2e_expect_screen confirm
keys_and_wait j
e2e_expect_screen dialog
e2e_click 300 277
keys_and_wait ctrl+l
e2e_type ordner
keys_and_wait Return
keys_and_wait Return
e2e_expect_screen main

e2e_screenshot "$e2e_tmp/refused.png"
kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended after the refused save"
start=$(status_text_start "$e2e_tmp/refused.png")
# "FEHLER: ZUGRIFF VERWEIGERT", 26 characters, begins at x 145.
if [ "$start" -lt 145 ] || [ "$start" -gt 147 ]; then
    e2e_fail "the status line does not show the error (its text begins at x $start)"
fi
refused=$(status_digest "$e2e_tmp/refused.png")
echo "ok: the refused save's error is in the status line"

sleep 1 # the time itself is what is tested: the error stays a second later
e2e_screenshot "$e2e_tmp/later.png"
kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended a second after the refused save"
[ "$(status_digest "$e2e_tmp/later.png")" = "$refused" ] ||
    e2e_fail "the error did not stay in the status line"
# The pointer, left on the file field, goes off the card form for its picture.
e2e_move 300 400
e2e_screenshot "$e2e_tmp/later.png"
[ "$(cards_digest "$e2e_tmp/later.png")" = "$cards_before" ] ||
    e2e_fail "the card form and the position bar no longer show the cards"
[ "$(status_digest "$e2e_tmp/later.png")" = "$refused" ] ||
    e2e_fail "the error did not stay in the status line"
echo "ok: a second later the error, the cards and the program are still there"

# END asks again; N ends the program without saving.
e2e_click 605 430
e2e_expect_screen confirm
e2e_key n
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"
grep -q "R A D O Z I Z E" "$e2e_tmp/stdout.txt" || e2e_fail "no closing screen"
[ "$(stat -c %s "$programs/FAMILIE")" -eq $((3 * 345)) ] || e2e_fail "FAMILIE was changed"
[ -d "$programs/ORDNER" ] || e2e_fail "ORDNER is no longer a directory"
echo "ok: END and N ended the program, nothing written"
echo "PASS"
