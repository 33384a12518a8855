#!/usr/bin/env bash
# Printing to a print command as a person meets it: a command that cannot be
# found shows the printer's not-ready text in the status line after the card
# is printed, and its complaint reaches standard error; a command that reads
# late leaves the window answering, gets each printout whole and in order,
# and the program waits for it at its end.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_setup
e2e_start_xvfb

# Two cards, 345-byte records, written independently of the program.
python3 - "$e2e_tmp/home/ADRESSEN/FAMILIE" "$(dirname "${BASH_SOURCE[0]}")" <<'PYTHON'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[2])
from address_records import record
open(sys.argv[1], "wb").write(record(1, name="MEIER", firstName="ANNA", sex="W") +
                              record(2, name="MUELLER", firstName="HANS", sex="M"))
PYTHON

status_digest() {
    e2e_screenshot "$e2e_tmp/status.png" && e2e_region_digest "$e2e_tmp/status.png" 0 460 498 479
}

# Starts the program with the printer setting $1 and loads the family.
start_with_family() {
    E2E_ENV=(SIPPKART_PRINTER="$1")
    e2e_start_program
    e2e_find_window
    e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"
    e2e_click 570 395 # LOAD
    e2e_wait_for_pixel 300 240 "145,145,145" || e2e_fail "no question for the file's name"
    e2e_type familie
    e2e_key Return
    e2e_wait_for_pixel 300 240 "121,121,121" || e2e_fail "the family did not load"
}

# Prints the shown card (DRUCKER, answered with J) and waits until the
# question has gone: the window has been drawn anew since. The pointer waits
# beside the icons, whose help texts would take the status line.
print_card() {
    e2e_click 570 290
    e2e_wait_for_pixel 300 232 "145,145,145" || e2e_fail "no print question for $1"
    e2e_move 300 150
    local before
    before=$(e2e_settled_digest) || e2e_fail "the print question does not hold still"
    e2e_type j
    e2e_wait_for_settled_change "$before" || e2e_fail "the window stayed as it was after $1"
}

end_program() {
    e2e_click 605 430 # END
    e2e_wait_for_exit "$1"
    [ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"
}

# The status line as the readiness test leaves it for a printer that is not there.
start_with_family "$e2e_tmp/nowhere/lpt1"
print_card "the card on a missing printer"
not_ready=$(status_digest)
end_program 10

# A print command that cannot be found: the card is handed to it, it fails.
start_with_family "|sippkart_no_such_print_command"
print_card "the card to a missing command"
shown=""
end=$((SECONDS + $(e2e_stretched_seconds 10)))
while [ "$SECONDS" -le "$end" ]; do
    shown=$(status_digest) || shown=""
    [ "$shown" = "$not_ready" ] && break
    sleep 0.1
done
[ "$shown" = "$not_ready" ] || e2e_fail "the status line does not show the printer's not-ready text"
echo "ok: a failed print command shows FEHLER: DRUCKER NICHT BEREIT"
end_program 10
grep -q "sippkart_no_such_print_command" "$e2e_tmp/stderr.txt" ||
    e2e_fail "the command's complaint did not reach standard error"
echo "ok: the print command's standard error is passed on"

# A command that reads only once the gate is open.
gate="$e2e_tmp/gate"
out="$e2e_tmp/command.out"
start_with_family "|until [ -e '$gate' ]; do sleep 0.05; done; cat >> '$out'"
print_card "the first card to a command that reads late"
before=$(e2e_settled_digest) || e2e_fail "the window does not hold still"
e2e_key Down
e2e_wait_for_settled_change "$before" || e2e_fail "the window did not answer Down while printing"
[ ! -e "$out" ] || e2e_fail "the command read before its gate opened"
echo "ok: the window answers while the print command has not read the printout"
print_card "the second card behind the first"
# END, without waiting for a report: the program now waits for the command,
# which reads once the gate opens.
e2e_move 605 430
xdotool click 1
touch "$gate"
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code"
python3 - "$out" <<'PYTHON' || e2e_fail "the print command did not get both cards whole"
import sys
got = open(sys.argv[1], "rb").read()
def card(number, name):
    return f"\r\n        PERSONEN IDNR {number}\r\n        {name}\r\n" + "\r\n" * 5
expected = (card(1, "MEIER ANNA") + card(2, "MUELLER HANS")).encode()
if got != expected:
    print("got:     ", repr(got), "\nexpected:", repr(expected))
    sys.exit(1)
PYTHON
echo "ok: both printouts arrived whole and in order after the program had ended"
echo "PASS"
