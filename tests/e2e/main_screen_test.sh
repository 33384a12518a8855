#!/usr/bin/env bash
# The main program under a real X server: the main screen in its colours, the
# help text in the status line while the pointer rests on an icon, and the END
# icon ending the program with exit code 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# The shown colours: 6-bit colour registers * 255 / 63.
LIGHT_GREY="145,145,145" # colour 8, (36, 36, 36)
GREY="121,121,121"       # colour 6, (30, 30, 30)
OLIVE="153,153,40"       # colour 9, (38, 38, 10)
BLACK="0,0,0"

e2e_launch

# The picture is built while blanked; the program is ready once it shows.
e2e_expect_screen main
shot="$e2e_tmp/main.png"
e2e_screenshot "$shot"
e2e_expect_pixel "$shot" 200 10 "$LIGHT_GREY" "title bar"
e2e_expect_pixel "$shot" 5 200 "$GREY" "background"
e2e_expect_pixel "$shot" 5 340 "$GREY" "background below the card area"
e2e_expect_pixel "$shot" 450 470 "$LIGHT_GREY" "status line"
e2e_expect_pixel "$shot" 170 62 "$BLACK" "ANREDE value box"
e2e_expect_pixel "$shot" 440 298 "$BLACK" "REM value box"
e2e_expect_pixel "$shot" 60 73 "$OLIVE" "name panel"
e2e_expect_pixel "$shot" 552 300 "$LIGHT_GREY" "icon bar"
e2e_expect_pixel "$shot" 28 58 "$LIGHT_GREY" "ANREDE label box"
e2e_expect_pixel "$shot" 503 463 "$LIGHT_GREY" "date panel"
date_text=$(e2e_count_colour "$shot" 502 462 637 477 "$BLACK")
[ "$date_text" -gt 100 ] || e2e_fail "no date in the date panel ($date_text black pixels)"
echo "ok: date panel shows its text ($date_text black pixels)"

# The pointer drawn over a plain part of the screen, then moved away: no trace stays.
e2e_move 300 400
e2e_screenshot "$e2e_tmp/pointer.png"
e2e_expect_pixel "$e2e_tmp/pointer.png" 300 400 "$BLACK" "pointer tip"
e2e_expect_pixel "$e2e_tmp/pointer.png" 302 404 "255,255,255" "pointer inside"

# Pointer over END: the status line shows its help text in black.
status_dark() { e2e_count_colour "$1" 2 462 496 477 "$BLACK"; }
before=$(status_dark "$shot")
[ "$before" -eq 0 ] || e2e_fail "the empty status line has $before black pixels"
e2e_move 600 425
e2e_move 605 430
e2e_screenshot "$e2e_tmp/hover.png"
after=$(status_dark "$e2e_tmp/hover.png")
[ "$after" -gt 50 ] || e2e_fail "no help text in the status line over END ($after black pixels)"
echo "ok: help text over END ($after black pixels in the status line)"

# The pointer is drawn by the program over the picture at the pointer position.
e2e_expect_pixel "$e2e_tmp/hover.png" 605 430 "$BLACK" "pointer tip"
e2e_expect_pixel "$e2e_tmp/hover.png" 607 434 "255,255,255" "pointer inside"
for point in "300 400" "302 404" "305 410"; do
    # shellcheck disable=SC2086 # two coordinates
    e2e_expect_pixel "$e2e_tmp/hover.png" $point "$GREY" "no pointer left behind"
done

# A quick click whose move reaches the program together with it: LOAD, then
# Esc in its file name. The status line keeps the command's own message, not
# the icon's help text that the pointer's arrival would bring afterwards.
status_now() {
    e2e_screenshot "$e2e_tmp/status.png"
    status_dark "$e2e_tmp/status.png"
}
e2e_move 570 395
help_text=$(status_now)
[ "$help_text" -gt 50 ] || e2e_fail "no help text over LOAD ($help_text black pixels)"
e2e_move 300 400
xdotool mousemove --window "$e2e_window" "$((570 * e2e_scale))" "$((395 * e2e_scale))" click 1
e2e_sent_inputs 2
e2e_expect_screen dialog
e2e_key Escape
e2e_expect_screen main
e2e_move 571 396
message=$(status_now)
[ "$message" -gt 50 ] || e2e_fail "no message after the LOAD given up ($message black pixels)"
[ "$message" != "$help_text" ] ||
    e2e_fail "the status line shows the help text of LOAD again ($message black pixels), not its message"
echo "ok: the message of a quick click stays ($message black pixels against $help_text of the help text)"

# END: the program ends, with exit code 0, leaving the closing screen behind.
e2e_click 600 425
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
echo "ok: END ended the program with exit code 0"
grep -q "R A D O Z I Z E" "$e2e_tmp/stdout.txt" || e2e_fail "no closing screen on standard output"
if grep -q $'\x1b' "$e2e_tmp/stdout.txt"; then
    e2e_fail "colour codes in the closing screen although the output is no terminal"
fi
[ "$(wc -l <"$e2e_tmp/stdout.txt")" -eq 17 ] ||
    e2e_fail "closing screen has $(wc -l <"$e2e_tmp/stdout.txt") lines, expected 17"
echo "ok: closing screen written as 17 plain lines"
echo "PASS"
