#!/usr/bin/env bash
# The desktop's pointer as a person moves it with a mouse (relative motion,
# which the X server holds at a confinement's edge): a dialog holds it inside
# the dialog, and once the dialog, a list or a search has ended it leaves the
# window again. The ranges after a list and a search start at 1, 1 rather
# than 0, 0; they must not keep the pointer inside the window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Two cards, 345-byte records, written independently of the program.
e2e_setup
python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" <<'PYTHON'
import struct, sys
def record(card_id, name, phone):
    data = bytearray(345)
    struct.pack_into("<h", data, 0, card_id)
    data[18] = len(name)
    data[19:19 + len(name)] = name.encode("cp437")
    data[247] = len(phone)  # the telephone number's length byte
    data[248:248 + len(phone)] = phone.encode("cp437")
    struct.pack_into("<5h", data, 335, *([card_id] * 5))
    return bytes(data)
open(sys.argv[1], "wb").write(record(1, "MEIER", "0221 1") + record(2, "BAUER", "0731 2"))
PYTHON
e2e_start_xvfb
e2e_start_program
e2e_find_window
e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"

click_and_wait() {
    local before
    e2e_move "$1" "$2"
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    xdotool click 1
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed the click at $1,$2"
}

key_and_wait() {
    local before
    before=$(e2e_settled_digest) || e2e_fail "the window never held still"
    e2e_key "$1"
    e2e_wait_for_settled_change "$before" || e2e_fail "nothing followed $1"
}

window_left=$(e2e_window_geometry | sed 's/^[0-9]*x[0-9]*+\([0-9-]*\)+.*$/\1/')

# The desktop pointer's x, in window pixels, after the mouse has pushed it
# far to the right from the screen pixel $1,$2.
pushed_right_from() {
    e2e_move "$1" "$2"
    xdotool mousemove_relative -- 1000 0
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    echo $((X - window_left))
}

expect_pointer_leaves() {
    local x
    x=$(pushed_right_from 320 250)
    [ "$x" -ge 640 ] || e2e_fail "$1: the desktop's pointer is kept inside the window (x $x)"
    echo "ok: $1: the desktop's pointer leaves the window"
}

expect_pointer_leaves "at the start"

# SAVE's dialog (screen pixels 170..465 wide) holds it; Esc ends the dialog.
click_and_wait 605 395
x=$(pushed_right_from 320 250)
[ "$x" -le 466 ] || e2e_fail "the SAVE dialog did not hold the desktop's pointer (x $x)"
echo "ok: the SAVE dialog holds the desktop's pointer"
key_and_wait Escape
expect_pointer_leaves "after the SAVE dialog"

click_and_wait 570 395 # LOAD
e2e_type familie
key_and_wait Return

click_and_wait 605 255 # PHONE: the telephone list
key_and_wait Escape
expect_pointer_leaves "after the telephone list"

click_and_wait 605 290 # SEARCH, given up at once
key_and_wait Escape
expect_pointer_leaves "after a search"

kill -0 "$e2e_program_pid" || e2e_fail "the program ended"
echo "PASS"
