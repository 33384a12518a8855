#!/usr/bin/env bash
# Full screen under a window manager: Alt+Enter switches to the desktop's
# resolution (the picture enlarged by the same rule, black borders) and back
# to the window as it was; so does F11. The keys never reach the program: the
# line editor waiting in a field stays there. SIPPKART_FULLSCREEN=1 starts in
# full screen, and F11 then leaves it for the window's own size.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

LIGHT_GREY="145,145,145"
BLACK="0,0,0"
E2E_SCREEN=1600x1200x24
FULL="1600x1200+0+0"

# Waits until the window's geometry is the one given.
wait_for_geometry() {
    local _
    for _ in $(seq 50); do
        [ "$(e2e_window_geometry)" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "the window is $(e2e_window_geometry), expected $1 ($2)"
}

# The full screen picture: factor 2, 1280 x 960 at (160, 120).
check_full_screen_picture() {
    local shot="$e2e_tmp/full.png" _ shown=""
    for _ in $(seq 50); do
        e2e_window_screenshot "$shot"
        if e2e_colours_close "$(e2e_pixel "$shot" $((160 + 400)) $((120 + 20)))" "$LIGHT_GREY"; then
            shown=yes
            break
        fi
        sleep 0.1
    done
    [ -n "$shown" ] || e2e_fail "no title bar at factor 2 in full screen ($1)"
    for point in "80 600" "1520 600" "800 60" "800 1140"; do
        # shellcheck disable=SC2086 # two coordinates
        e2e_expect_pixel "$shot" $point "$BLACK" "full screen border ($1)"
    done
}

# The form's rows, away from the pointer.
form() { e2e_region_digest "$1" 0 30 540 300; }
# Polls screenshots until the form's rows have the digest $1 (up to 5 s).
wait_for_form() {
    local end=$((SECONDS + $(e2e_stretched_seconds 5)))
    while [ "$SECONDS" -le "$end" ]; do
        e2e_screenshot "$e2e_tmp/back.png" 2>/dev/null && [ "$(form "$e2e_tmp/back.png")" = "$1" ] &&
            return 0
        sleep 0.05
    done
    return 1
}
cell() { e2e_region_digest "$1" "$2" "$3" $(($2 + 7)) $(($3 + 7)); }

e2e_setup
e2e_start_xvfb
e2e_start_window_manager
e2e_start_program
e2e_find_window
e2e_expect_screen main
e2e_move 300 400
window_as_it_was=$(e2e_window_geometry)
e2e_screenshot "$e2e_tmp/empty.png"
empty_vorname=$(cell "$e2e_tmp/empty.png" 105 80)

# NEU: the line editor waits in the ANREDE field.
e2e_click 570 220
e2e_move 300 400
e2e_screenshot "$e2e_tmp/entry.png"
entry_form=$(form "$e2e_tmp/entry.png")

# A switch key, which the program never takes: what it brings is waited for
# by the window's geometry and, back in the window, by the picture drawn anew.
switch_key() {
    e2e_focus
    xdotool key "$1"
}

for keys in alt+Return F11; do
    switch_key "$keys"
    wait_for_geometry "$FULL" "after the first $keys"
    check_full_screen_picture "$keys"
    frame=$(e2e_frame)
    switch_key "$keys"
    wait_for_geometry "$window_as_it_was" "after the second $keys"
    e2e_wait_for_frame_after "$frame" || e2e_fail "no picture drawn in the window after the second $keys"
    # The window manager may size the window in more than one step: the
    # picture is looked at until it shows the form as it was.
    wait_for_form "$entry_form" ||
        e2e_fail "the form changed after $keys twice: the keys reached the program"
    echo "ok: $keys twice: full screen at factor 2, then the window as it was ($window_as_it_was)"
done

# The editor is still in ANREDE: a typed letter lands there, not in VORNAME.
e2e_type "B"
e2e_screenshot "$e2e_tmp/typed.png"
[ "$(cell "$e2e_tmp/typed.png" 105 60)" != "$(cell "$e2e_tmp/entry.png" 105 60)" ] ||
    e2e_fail "the letter typed after the switches did not reach the ANREDE field"
[ "$(cell "$e2e_tmp/typed.png" 105 80)" = "$empty_vorname" ] ||
    e2e_fail "the letter landed in VORNAME: a switch key reached the editor as Enter"
echo "ok: the line editor never saw the switch keys"
e2e_key Escape
e2e_click 600 425
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"

# Started in full screen; F11 leaves it for 640 x 480.
E2E_ENV=(SIPPKART_FULLSCREEN=1)
e2e_start_program
e2e_find_window 1600x1200
check_full_screen_picture "SIPPKART_FULLSCREEN=1"
echo "ok: SIPPKART_FULLSCREEN=1 started in full screen"
switch_key F11
windowed=""
for _ in $(seq 50); do
    windowed=$(e2e_window_geometry)
    case "$windowed" in 640x480+*) break ;; esac
    sleep 0.1
done
case "$windowed" in 640x480+*) ;; *) e2e_fail "F11 left full screen for $windowed, not 640 x 480" ;; esac
e2e_wait_for_pixel 200 10 "$LIGHT_GREY" || e2e_fail "no main screen in the window after F11"
e2e_expect_screen main
echo "ok: F11 left full screen for the window's own size ($windowed)"
e2e_click 600 425
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
echo "PASS"
