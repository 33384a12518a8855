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
e2e_expect_screen main

e2e_click 570 395 # LOAD
e2e_type familie
e2e_key Return
e2e_expect_screen main

e2e_click 150 297 3 # the remark's editor, on the empty remark
e2e_focus
# The program is held while the keys come, as a busy program would be, so
# that they all wait for it at once.
kill -STOP "$e2e_program_pid"
xdotool type --delay 0 "$pasted"
kill -CONT "$e2e_program_pid"
e2e_sent_inputs "${#pasted}"
e2e_expect_ready "the typed text"
e2e_key Return
e2e_expect_screen confirm
e2e_key j # DATEN SPEICHERN

e2e_click 605 395 # SAVE, under the loaded file's name
e2e_key Return
e2e_expect_screen main

python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" "$pasted" <<'PYTHON' || e2e_fail "the remark is not whole"
import sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 345, f"{len(data)} bytes"
remark = data[290 : 290 + data[289]].decode("cp437")
assert remark == sys.argv[2].upper(), f"the remark is {remark!r}"
print("ok: the remark typed in one burst is saved whole:", remark)
PYTHON
echo "PASS"
