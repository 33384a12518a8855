#!/usr/bin/env bash
# The lists as a person uses them, on 15 January 1990 (faketime; in a
# sanitizer build, whose runtime and libfaketime cannot both start a program,
# on the real day, with the ages and the month computed for it): load a small
# family, print the birthday list, the address list and the shown card, narrow
# the address list with the filter, and look at the month in the calendar.
# The printer file is then compared byte for byte.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# faketime's library itself, preloaded, so that the window belongs to the
# program's own process.
if [ -z "${E2E_REAL_DATE:-}" ]; then
    faketime_library=$(find /usr/lib -name libfaketime.so.1 -print -quit 2>/dev/null)
    [ -n "$faketime_library" ] || { echo "missing library: libfaketime (package faketime)" >&2; exit 2; }
    today=1990-01-15
else
    today=$(date +%F)
fi

e2e_setup
e2e_start_xvfb

# The family: 345-byte records, written independently of the program.
python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" "$(dirname "${BASH_SOURCE[0]}")" <<'PYTHON'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
from address_records import record
cards = [
    record(1, name="MEIER", firstName="ANNA", sex="W", bornOn="24.12.1950", phone="0221 1",
           street="HAUPTSTR. 1", postcode="50667", town="KÖLN"),
    record(2, name="MUELLER", firstName="HANS", sex="M", bornOn="01.01.1960"),
    record(3, name="BAUER", firstName="BEN", sex="M", phone="0731 2", town="ULM"),
] + [record(4 + i, name=f"ZEH{i}", phone=f"0{i}") for i in range(7)]
open(sys.argv[1], "wb").write(b"".join(cards))
PYTHON

if [ -z "${E2E_REAL_DATE:-}" ]; then
    E2E_ENV=(LD_PRELOAD="$faketime_library" FAKETIME="@$today 10:00:00"
        FAKETIME_DONT_FAKE_MONOTONIC=1)
fi
e2e_start_program
e2e_find_window
e2e_expect_screen main

# Each step waits until the program has taken it and waits for the next key
# or click: the program asks the mouse and the keyboard only when it gets to
# it, and a slower build or a busy host must not make a later key answer an
# earlier question. The screen then up tells what the step opened or closed.
wait_for_list() {
    e2e_wait_ready list || e2e_fail "$1 did not open (last report: $(e2e_last_report))"
}
wait_for_card_form() {
    e2e_wait_ready main || e2e_fail "$1 (last report: $(e2e_last_report))"
}
# Answers the print question with J; the printout is whole once the program
# waits for input again.
print_it() {
    e2e_wait_ready confirm || e2e_fail "no print question for $1"
    local before
    before=$(e2e_printout_size)
    e2e_type j
    [ "$(e2e_printout_size)" -gt "$before" ] || e2e_fail "$1 was not printed"
}

e2e_click 570 395 # LOAD
e2e_expect_screen dialog
e2e_type familie
e2e_key Return
e2e_expect_screen main
e2e_screenshot "$e2e_tmp/loaded.png"
e2e_expect_pixel "$e2e_tmp/loaded.png" 300 240 "121,121,121" "the loaded family's card"

e2e_click 605 255 # PHONE: ten numbers; the wheel scrolls them a row per notch
wait_for_list "the telephone list"
e2e_move 250 270
e2e_screenshot "$e2e_tmp/phones.png"
e2e_click_here 5
e2e_screenshot "$e2e_tmp/phones-scrolled.png"
[ "$(e2e_region_digest "$e2e_tmp/phones-scrolled.png" 48 208 463 223)" = \
    "$(e2e_region_digest "$e2e_tmp/phones.png" 48 224 463 239)" ] ||
    e2e_fail "one notch of the wheel did not move the telephone list up one row"
echo "ok: the wheel scrolls the telephone list"
e2e_key Escape
wait_for_card_form "the telephone list did not close"

e2e_click 570 255 # BOX: the birthday list
wait_for_list "the birthday list"
e2e_click 285 375 # its DRUCKER
print_it "the birthday list"
e2e_key Escape
wait_for_card_form "the birthday list did not close"

# The card form as it shows card 1, the pointer off it.
card_form_digest() {
    e2e_screenshot "$e2e_tmp/form.png"
    e2e_region_digest "$e2e_tmp/form.png" 10 30 500 325
}
e2e_move 605 325
card_one=$(card_form_digest)

e2e_click 605 325 # LIST: the address list
wait_for_list "the address list"
e2e_click 285 410 # its DRUCKER
print_it "the address list"
# Its scroll arrows lie over the main screen's position bar (x 510 and
# more); the up arrow over the bar's track. Closing the list there leaves
# the main screen's card as it was.
# An arrow scrolls while the button is held on it, and the program reports
# ready only once it is let go: the button stays down until the list has
# scrolled.
hold_on_arrow() {
    local before
    e2e_move "$1" "$2"
    before=$(e2e_screen_digest)
    xdotool mousedown 1
    e2e_wait_for_settled_change "$before" || e2e_fail "the address list's $3 arrow did not scroll"
    xdotool mouseup 1
    e2e_sent_inputs 2
    e2e_expect_ready "the $3 arrow let go" list
}
wait_for_list "the address list after printing"
hold_on_arrow 515 332 down
hold_on_arrow 515 207 up
e2e_key Escape
wait_for_card_form "the address list did not close"
[ "$(card_form_digest)" = "$card_one" ] ||
    e2e_fail "closing the address list over the position bar changed the shown card"
echo "ok: closing the address list over the position bar keeps card 1"

e2e_click 570 290 # DRUCKER: the shown card
print_it "the card"

e2e_click 570 360 # FILTER: name prefix MU
e2e_expect_screen dialog
e2e_click 340 237
e2e_type mu
e2e_key Return
e2e_click 395 390 # OK
e2e_expect_screen main
e2e_click 605 360 # SWITCH: on
e2e_click 605 325 # LIST again
wait_for_list "the filtered address list"
e2e_move 300 300
e2e_screenshot "$e2e_tmp/filtered.png"
olive="153,153,40"
first_row=$(e2e_count_colour "$e2e_tmp/filtered.png" 48 208 479 223 "$olive")
second_row=$(e2e_count_colour "$e2e_tmp/filtered.png" 48 224 479 239 "$olive")
[ "$first_row" -gt 0 ] || e2e_fail "the filtered list shows no row"
[ "$second_row" -eq 0 ] || e2e_fail "the filtered list shows a second row"
echo "ok: the filter narrows the address list to one card"
e2e_key Escape
wait_for_card_form "the filtered address list did not close"

# KALENDER: the month of today. The first day stands in the row of its
# weekday, in week column 1, or in column 2 when it is a Monday (January 1990
# begins on a Monday, so column 1 stays empty there); the Monday cell of
# column 1 never holds a day.
e2e_click 570 325
e2e_expect_screen calendar
e2e_move 140 170
e2e_screenshot "$e2e_tmp/calendar.png"
first_weekday=$(date -d "${today%-*}-01" +%u)
first_column=$([ "$first_weekday" -eq 1 ] && echo 2 || echo 1)
x1=$((150 + 30 * first_column)) y1=$((180 + 20 * first_weekday))
grey="145,145,145"
empty_cell=$(e2e_count_colour "$e2e_tmp/calendar.png" 180 200 205 215 "$grey")
[ "$empty_cell" -eq $((26 * 16)) ] || e2e_fail "the Monday cell of column 1 is not empty"
first_day=$(e2e_count_colour "$e2e_tmp/calendar.png" "$x1" "$y1" $((x1 + 25)) $((y1 + 15)) "170,170,170")
[ "$first_day" -gt 0 ] || e2e_fail "no day 1 in row $first_weekday of column $first_column"
echo "ok: the calendar shows $today's month from its first day on"
e2e_key Return
e2e_expect_screen main

e2e_click 605 430 # END
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"

python3 - "$e2e_tmp/printer.out" "$today" <<'PYTHON' || e2e_fail "the printer file is not as expected"
import sys
got = open(sys.argv[1], "rb").read()
year, month, day = (int(part) for part in sys.argv[2].split("-"))
def age(born):
    # Completed years; the birthday itself still counts as the year before.
    d, m, y = (int(part) for part in born.split("."))
    return f"{year - y - (0 if (month, day) > (m, d) else 1):3d}"
def line(width, *parts):
    text = [" "] * width
    for column, value in parts:
        text[column - 1 : column - 1 + len(value)] = value
    return "".join(text)
def lines(*texts):
    return "".join(t + "\r\n" for t in texts)
heading = lines("", "        DATEI: FAMILIE", "")
birthdays = heading + lines(
    line(80, (11, "01.01.1960"), (22, "HANS"), (38, "MUELLER"), (57, age("01.01.1960"))),
    line(80, (11, "24.12.1950"), (22, "ANNA"), (38, "MEIER"), (57, age("24.12.1950"))), "", "")
addresses = heading + lines(
    line(79, (9, "BAUER")), line(79, (9, "BEN"), (26, "ULM"), (59, "0731 2")), "",
    line(79, (9, "MEIER"), (25, "HAUPTSTR. 1")),
    line(79, (9, "ANNA"), (25, "50667 KÖLN"), (59, "0221 1")), "",
    line(79, (9, "MUELLER")), line(79, (9, "HANS")), "",
    *[text for i in range(7)
      for text in (line(79, (9, f"ZEH{i}")), line(79, (26, ""), (59, f"0{i}")), "")], "")
card = lines("", "        PERSONEN IDNR 1", "        MEIER ANNA", "",
             "        Geboren     24.12.1950", "", "        HAUPTSTR. 1", "        50667 KÖLN",
             "        Telefon 0221 1", "", "", "")
expected = (birthdays + addresses + card).encode("cp437")
if got != expected:
    print("got:     ", repr(got), "\nexpected:", repr(expected))
    sys.exit(1)
print("ok: the printer file holds the birthday list, the address list and the card")
PYTHON
echo "PASS"
