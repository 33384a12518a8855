#!/usr/bin/env bash
# Text typed into the card form faster than the program reads it (a paste, or
# a tool that types for the user, while the program is busy) arrives whole,
# though it is longer than the fifteen keys the keyboard buffer holds: a
# remark of 30 characters, typed in one burst into a loaded card, is saved
# whole.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

pasted='c:\familie\adressen\sippkart1\'
[ "${#pasted}" -eq 30 ] || e2e_fail "the pasted text is not 30 characters long"

click_and_wait() {
    local before
    e2e_move "$1" "$2"
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    xdotool click "${3:-1}"
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed the click at $1,$2"
}

# Keys, then a wait until what they bring has been drawn.
keys_and_wait() {
    local before
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    e2e_key "$@"
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed $*"
}

e2e_setup
# One card, MUELLER, written as the program writes address files.
python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" <<'PYTHON'
import struct, sys
record = bytearray(345)
struct.pack_into("<h", record, 0, 1)
record[18] = 7
record[19:26] = b"MUELLER"
struct.pack_into("<5h", record, 335, 1, 1, 1, 1, 1)
open(sys.argv[1], "wb").write(record)
PYTHON
e2e_start_xvfb
e2e_start_program
e2e_find_window
e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"

click_and_wait 570 395 # LOAD
e2e_type familie
keys_and_wait Return

click_and_wait 150 297 3 # the remark's editor, on the empty remark
e2e_focus
before=$(e2e_settled_digest) || e2e_fail "the window never held still"
# The program is held while the keys come, as a busy program would be, so
# that they all wait for it at once.
kill -STOP "$e2e_program_pid"
xdotool type --delay 0 "$pasted"
kill -CONT "$e2e_program_pid"
e2e_wait_for_settled_change "$before" || e2e_fail "the typed text was not shown"
keys_and_wait Return
keys_and_wait j # DATEN SPEICHERN

click_and_wait 605 395 # SAVE, under the loaded file's name
keys_and_wait Return

python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" "$pasted" <<'PYTHON' || e2e_fail "the remark is not whole"
import sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 345, f"{len(data)} bytes"
remark = data[290 : 290 + data[289]].decode("cp437")
assert remark == sys.argv[2].upper(), f"the remark is {remark!r}"
print("ok: the remark typed in one burst is saved whole:", remark)
PYTHON
echo "PASS"
