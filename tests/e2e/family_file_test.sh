#!/usr/bin/env bash
# A person's way through the main program: enter a card with NEU, enter the
# father with a right click on VATER, save the family through the SAVE
# dialog, quit; then start again, load the file and walk to the father.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Types one field's value and Enter; each waits until the program has taken
# it and waits in the next field's editor (or what follows the last one): an
# editor drops the keys typed before it opened.
field() {
    if [ -n "$1" ]; then
        e2e_type "$1"
    fi
    e2e_key Return
}

empty_fields() {
    local i
    for i in $(seq "$1"); do
        field ""
    done
}

e2e_launch
e2e_expect_screen main

# NEU: an independent card, every field asked.
e2e_click 570 220
field herr
field hans
field mueller
field m
field ""       # birth name
field 1.5.60   # born on
field berlin   # born in
empty_fields 3 # died on, died in, country
field 10115    # postcode
field berlin   # town
empty_fields 6 # street, phone, fax, profession, title, remark
e2e_expect_screen confirm
e2e_type j # DATEN SPEICHERN
e2e_expect_screen main

# Right click on VATER: the father; his sex is set without asking and the
# address fields start with the child's values.
e2e_click 587 112 3
field ""
field karl
field mueller
empty_fields 14
e2e_expect_screen confirm
e2e_type j
e2e_expect_screen main

# SAVE: click the file field, type the name, click the disk icon.
e2e_click 605 395
e2e_expect_screen dialog
e2e_click 300 277
field familie
e2e_click 215 235
e2e_expect_screen main

e2e_click 605 430 # END: everything is saved, so no question
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"
grep -q "R A D O Z I Z E   VER 1.30" "$e2e_tmp/stdout.txt" ||
    e2e_fail "the closing screen is not on standard output"
grep -q "▒█████████ ▒███   ▒███ ▒████████▄  ▒█████████" "$e2e_tmp/stdout.txt" ||
    e2e_fail "the closing screen's block letters are not shown as Unicode"
echo "ok: closing screen on standard output"

# The saved file, read independently of the program: 345-byte records.
python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" <<'PYTHON' || e2e_fail "the saved file is not as expected"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 2 * 345, f"{len(data)} bytes"
def text(record, offset):
    return record[offset + 1 : offset + 1 + record[offset]].decode("cp437")
def card(record):
    return {
        "id": struct.unpack_from("<h", record, 0)[0],
        "salutation": text(record, 2), "name": text(record, 18), "sex": text(record, 34),
        "firstName": text(record, 36), "bornOn": text(record, 105), "bornIn": text(record, 127),
        "postcode": text(record, 185), "town": text(record, 191),
        "relations": struct.unpack_from("<5h", record, 335),
    }
child, father = card(data[:345]), card(data[345:])
expected_child = {"id": 1, "salutation": "HERR", "name": "MUELLER", "sex": "M",
                  "firstName": "HANS", "bornOn": "01.05.1960", "bornIn": "BERLIN",
                  "postcode": "10115", "town": "BERLIN", "relations": (1, 1, 1, 2, 1)}
expected_father = {"id": 2, "salutation": "", "name": "MUELLER", "sex": "M",
                   "firstName": "KARL", "bornOn": "", "bornIn": "",
                   "postcode": "10115", "town": "BERLIN", "relations": (2, 2, 1, 2, 2)}
assert child == expected_child, child
assert father == expected_father, father
print("ok: the saved file holds the child and the father, linked")
PYTHON

# Start again, load the file, follow the relation buttons.
e2e_start_program
e2e_find_window
e2e_expect_screen main
e2e_click 570 395 # LOAD
field familie
e2e_expect_screen main
e2e_move 300 400
e2e_screenshot "$e2e_tmp/child.png"
e2e_keep_screenshot "$e2e_tmp/child.png" main_screen.png
e2e_click 587 112 # VATER
e2e_move 300 400
e2e_screenshot "$e2e_tmp/father.png"
e2e_click 587 192 # KIND
e2e_move 300 400
e2e_screenshot "$e2e_tmp/child-again.png"

child_card=$(e2e_region_digest "$e2e_tmp/child.png" 10 30 500 325)
father_card=$(e2e_region_digest "$e2e_tmp/father.png" 10 30 500 325)
child_again=$(e2e_region_digest "$e2e_tmp/child-again.png" 10 30 500 325)
black=$(e2e_count_colour "$e2e_tmp/child.png" 100 75 240 90 "0,0,0")
[ "$black" -lt $((141 * 16)) ] || e2e_fail "the loaded card's first name box is empty"
[ "$child_card" != "$father_card" ] || e2e_fail "VATER did not show the father's card"
[ "$child_card" = "$child_again" ] || e2e_fail "KIND did not lead back to the child's card"
echo "ok: the loaded family is walked from child to father and back"

e2e_click 605 430
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after loading"
echo "PASS"
