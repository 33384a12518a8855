#!/usr/bin/env bash
# Keys through a real X server: typed text with an umlaut reaches the line
# editor of the new-card entry, Enter moves on to the next field, Esc cancels
# the entry and leaves the form empty.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_launch
e2e_expect_screen main

# The first character cell of a field's line editor: its pixels' digest.
cell() { e2e_region_digest "$1" "$2" "$3" $(($2 + 7)) $(($3 + 7)); }
# The first cell with the line below it, where the editor's cursor stands.
cursor_cell() { e2e_region_digest "$1" "$2" "$3" $(($2 + 7)) $(($3 + 10)); }

e2e_screenshot "$e2e_tmp/empty.png"
empty_anrede=$(cell "$e2e_tmp/empty.png" 113 60)

# NEU: the entry starts in the ANREDE field at (105, 60); its cursor in the
# first cell shows that the editor is open.
e2e_click 570 220
e2e_screenshot "$e2e_tmp/entry.png"
[ "$(cursor_cell "$e2e_tmp/entry.png" 105 60)" != "$(cursor_cell "$e2e_tmp/empty.png" 105 60)" ] ||
    e2e_fail "the ANREDE field's editor did not open"
typing_start=$(cell "$e2e_tmp/entry.png" 113 60)

e2e_type "ÄB"
e2e_screenshot "$e2e_tmp/typed.png"
[ "$(cell "$e2e_tmp/typed.png" 113 60)" != "$typing_start" ] ||
    e2e_fail "typed text did not reach the ANREDE field"
first=$(cell "$e2e_tmp/typed.png" 105 60)
second=$(cell "$e2e_tmp/typed.png" 113 60)
[ "$first" != "$second" ] || e2e_fail "Ä and B look alike: the umlaut was lost"
echo "ok: typed text with an umlaut in the ANREDE field"

e2e_key Return
e2e_screenshot "$e2e_tmp/vorname-open.png"
[ "$(cursor_cell "$e2e_tmp/vorname-open.png" 105 80)" != "$(cursor_cell "$e2e_tmp/empty.png" 105 80)" ] ||
    e2e_fail "Enter did not move on to VORNAME"
echo "ok: Enter moved on to the VORNAME field"
e2e_type "B"
e2e_screenshot "$e2e_tmp/vorname.png"
[ "$(cell "$e2e_tmp/vorname.png" 105 80)" != "$(cell "$e2e_tmp/vorname-open.png" 105 80)" ] ||
    e2e_fail "the B typed did not reach VORNAME"
# The B typed there looks as the B after the umlaut: so the umlaut took a cell.
[ "$(cell "$e2e_tmp/vorname.png" 105 80)" = "$second" ] ||
    e2e_fail "the B after the umlaut is not in the second cell: the umlaut was lost"
echo "ok: the umlaut took the first cell"

e2e_key Escape
e2e_screenshot "$e2e_tmp/cancelled.png"
[ "$(cell "$e2e_tmp/cancelled.png" 113 60)" = "$empty_anrede" ] || e2e_fail "Esc did not cancel the entry"
echo "ok: Esc cancelled the entry"

e2e_click 600 425
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
echo "PASS"
