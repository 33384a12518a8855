#!/usr/bin/env bash
# The window's starting size, without SIPPKART_SCALE: under a window manager
# the window opens at the largest whole factor at which it fits the desktop's
# usable area together with the borders the window manager puts around it,
# and shows the picture whole at that factor, inside the usable area. On a
# 1280 x 1024 screen jwm's borders leave no room for factor 2; on 1300 x 1020
# factor 2 fits, unless a panel (jwm's tray) takes 40 rows of it. Without a
# window manager nobody tells borders: the screen alone decides, as ever.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

LIGHT_GREY="145,145,145"
GREY="170,170,170"
TRAY_HEIGHT=40
TRAY="<Tray x=\"0\" y=\"-1\" height=\"$TRAY_HEIGHT\" autohide=\"off\"><TaskList/></Tray>"

# The numbers of an X property of the window (or of the root: -root), one a line.
property_numbers() {
    local value
    value=$(xprop "$@") || return 1
    sed -n 's/^[^=]*= //p' <<<"$value" | tr ',' '\n' | tr -d ' '
}

# Waits until the usable area (the first one of _NET_WORKAREA) is $1 high:
# the tray has taken its rows.
wait_for_work_area_height() {
    local _ area
    for _ in $(seq 50); do
        mapfile -t area < <(property_numbers -root _NET_WORKAREA 2>/dev/null || true)
        [ "${area[3]:-}" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_fail "the usable area is ${area[2]:-?} x ${area[3]:-?}, not $1 high"
}

# Waits for the program's window, whatever its size. Sets e2e_window.
find_any_window() {
    local _ window
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$e2e_program_pid" 2>/dev/null | head -1 || true)
        if [ -n "$window" ]; then
            e2e_window=$window
            return 0
        fi
        kill -0 "$e2e_program_pid" 2>/dev/null || e2e_fail "the program ended before its window showed"
        sleep 0.1
    done
    e2e_fail "no window of the program"
}

# The window shows the picture whole at factor $1: the title bar where it
# lies at that factor, the picture's grey corners in the window's corners (no
# black frame around a smaller picture), every pixel a whole square.
check_picture_whole() {
    local factor=$1 width=$((640 * $1)) height=$((480 * $1)) shot="$e2e_tmp/window.png"
    e2e_scale=$factor
    e2e_expect_screen main
    # The window manager may show the window after the program's first
    # picture, which the program then draws anew.
    e2e_wait_for_pixel 200 10 "$LIGHT_GREY" || e2e_fail "no title bar at factor $factor"
    e2e_move 300 400 # the pointer away from the corners
    e2e_window_screenshot "$shot"
    [ "$(identify -format '%w x %h' "$shot")" = "$width x $height" ] ||
        e2e_fail "the window's picture is $(identify -format '%w x %h' "$shot"), not $width x $height"
    e2e_expect_pixel "$shot" 0 0 "$GREY" "the picture's top left corner"
    e2e_expect_pixel "$shot" $((width - 1)) 0 "$GREY" "the picture's top right corner"
    e2e_expect_pixel "$shot" $((width - 1)) $((height - 1)) "$GREY" "the picture's bottom right corner"
    convert "$shot" -sample 640x480 "$e2e_tmp/sampled.png"
    convert "$shot" -scale 640x480 "$e2e_tmp/averaged.png"
    [ "$(e2e_region_digest "$e2e_tmp/sampled.png" 0 0 639 479)" = \
        "$(e2e_region_digest "$e2e_tmp/averaged.png" 0 0 639 479)" ] ||
        e2e_fail "the picture's pixels are not whole $factor x $factor squares"
}

# Under the window manager: the window is 640 x 480 times the factor $1, its
# frame lies within the usable area, and one factor more would not fit it.
check_window_fits() {
    local factor=$1 width=$((640 * $1)) height=$((480 * $1))
    local geometry area extents x y
    geometry=$(e2e_window_geometry)
    case "$geometry" in "${width}x${height}+"*) ;;
    *) e2e_fail "the window opened as $geometry, not ${width}x${height} (factor $factor)" ;;
    esac
    IFS=+ read -r _ x y <<<"$geometry"
    mapfile -t area < <(property_numbers -root _NET_WORKAREA)
    mapfile -t extents < <(property_numbers -id "$e2e_window" _NET_FRAME_EXTENTS)
    local left=${extents[0]} right=${extents[1]} top=${extents[2]} bottom=${extents[3]}
    [ $((left + right + top + bottom)) -gt 0 ] || e2e_fail "the window manager put no borders around the window"
    if [ $((x - left)) -lt "${area[0]}" ] || [ $((y - top)) -lt "${area[1]}" ] ||
        [ $((x + width + right)) -gt $((area[0] + area[2])) ] ||
        [ $((y + height + bottom)) -gt $((area[1] + area[3])) ]; then
        e2e_fail "the window's frame at $geometry (borders $top $left $bottom $right) leaves the usable area ${area[*]:0:4}"
    fi
    if [ $((640 * (factor + 1) + left + right)) -le "${area[2]}" ] &&
        [ $((480 * (factor + 1) + top + bottom)) -le "${area[3]}" ]; then
        e2e_fail "factor $((factor + 1)) would fit ${area[2]} x ${area[3]} with the borders too"
    fi
    echo "ok: ${width}x${height} at $x,$y, borders $top $left $bottom $right, in the usable area ${area[2]} x ${area[3]}"
}

end_program() {
    e2e_click 605 430
    e2e_wait_for_exit 10
    [ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
}

e2e_setup
E2E_ENV=(SIPPKART_SCALE=) # unset: the program chooses

E2E_SCREEN=1280x1024x24
e2e_start_xvfb
e2e_start_window_manager
e2e_start_program
find_any_window
check_window_fits 1
check_picture_whole 1
echo "ok: on 1280 x 1024 under jwm the window opens at factor 1, the picture whole"
end_program
e2e_stop_desktop

E2E_SCREEN=1300x1020x24
e2e_start_xvfb
e2e_start_window_manager
e2e_start_program
find_any_window
check_window_fits 2
check_picture_whole 2
echo "ok: on 1300 x 1020 under jwm the window opens at factor 2, the picture whole"
end_program
e2e_stop_desktop

e2e_start_xvfb
e2e_start_window_manager "$TRAY"
wait_for_work_area_height $((1020 - TRAY_HEIGHT))
e2e_start_program
find_any_window
check_window_fits 1
check_picture_whole 1
echo "ok: with a panel of $TRAY_HEIGHT rows on 1300 x 1020 the window opens at factor 1 above it"
end_program
e2e_stop_desktop

E2E_SCREEN=1280x1024x24
e2e_start_xvfb
e2e_start_program
e2e_find_window 1280x960
check_picture_whole 2
echo "ok: on 1280 x 1024 without a window manager the window opens at factor 2"
end_program
echo "PASS"
