#!/usr/bin/env bash
# Keys through a real X server: typed text with an umlaut reaches the line
# editor of the new-card entry, Enter moves on to the next field, Esc cancels
# the entry and leaves the form empty.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

e2e_launch
e2e_wait_for_pixel 200 10 "145,145,145" || e2e_fail "the main screen did not appear"

# The first character cell of a field's line editor: its pixels' digest.
cell() { e2e_region_digest "$1" "$2" "$3" $(($2 + 7)) $(($3 + 7)); }
# The first cell with the line below it, where the editor's cursor stands.
cursor_cell() { e2e_region_digest "$1" "$2" "$3" $(($2 + 7)) $(($3 + 10)); }
# Polls until the cell's picture differs from (or, with "same", equals) a digest.
wait_for_cell() {
    local x=$1 y=$2 digest=$3 mode=$4 _ now
    for _ in $(seq 60); do
        e2e_screenshot "$e2e_tmp/cell.png"
        now=$(cell "$e2e_tmp/cell.png" "$x" "$y")
        if { [ "$mode" = differs ] && [ "$now" != "$digest" ]; } ||
            { [ "$mode" = same ] && [ "$now" = "$digest" ]; }; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# The digest of no pixels at all, as a cut from a picture that failed gives.
no_pixels=$(printf '' | md5sum | cut -d' ' -f1)
# Polls until the cursor cell at $1,$2 differs from the picture $3's.
wait_for_cursor() {
    local x=$1 y=$2 before now _
    before=$(cursor_cell "$3" "$x" "$y")
    for _ in $(seq 60); do
        # A picture that could not be taken tells nothing.
        if e2e_screenshot "$e2e_tmp/cursor.png" 2>/dev/null; then
            now=$(cursor_cell "$e2e_tmp/cursor.png" "$x" "$y")
            [ "$now" = "$no_pixels" ] || [ "$now" = "$before" ] || return 0
        fi
        sleep 0.05
    done
    return 1
}

e2e_screenshot "$e2e_tmp/empty.png"
empty_anrede=$(cell "$e2e_tmp/empty.png" 113 60)

# NEU: the entry starts in the ANREDE field at (105, 60); its cursor in the
# first cell shows that the editor is open (it drops keys typed before).
e2e_click 570 220
wait_for_cursor 105 60 "$e2e_tmp/empty.png" || e2e_fail "the ANREDE field's editor did not open"
e2e_screenshot "$e2e_tmp/entry.png"
typing_start=$(cell "$e2e_tmp/entry.png" 113 60)

e2e_type "ÄB"
wait_for_cell 113 60 "$typing_start" differs || e2e_fail "typed text did not reach the ANREDE field"
e2e_screenshot "$e2e_tmp/typed.png"
first=$(cell "$e2e_tmp/typed.png" 105 60)
second=$(cell "$e2e_tmp/typed.png" 113 60)
[ "$first" != "$second" ] || e2e_fail "Ä and B look alike: the umlaut was lost"
echo "ok: typed text with an umlaut in the ANREDE field"

e2e_key Return
wait_for_cursor 105 80 "$e2e_tmp/empty.png" || e2e_fail "Enter did not move on to VORNAME"
echo "ok: Enter moved on to the VORNAME field"
e2e_screenshot "$e2e_tmp/vorname-open.png"
e2e_type "B"
wait_for_cell 105 80 "$(cell "$e2e_tmp/vorname-open.png" 105 80)" differs ||
    e2e_fail "the B typed did not reach VORNAME"
# The B typed there looks as the B after the umlaut: so the umlaut took a cell.
e2e_screenshot "$e2e_tmp/vorname.png"
[ "$(cell "$e2e_tmp/vorname.png" 105 80)" = "$second" ] ||
    e2e_fail "the B after the umlaut is not in the second cell: the umlaut was lost"
echo "ok: the umlaut took the first cell"

e2e_key Escape
wait_for_cell 113 60 "$empty_anrede" same || e2e_fail "Esc did not cancel the entry"
echo "ok: Esc cancelled the entry"

e2e_click 600 425
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
echo "PASS"
