#!/usr/bin/env bash
# Any window size, as a person drags it: made 1500 x 1000, the window shows
# the picture enlarged by 2 (1280 x 960, centred, black borders, every pixel a
# whole square), and a click on END's centre as it shows there ends the
# program. Made 800 x 400, it shows the whole picture reduced, and END can
# still be clicked.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

LIGHT_GREY="145,145,145"
BLACK="0,0,0"
E2E_SCREEN=1600x1200x24

# Resizes the window (at the screen's top left, so that it lies on the screen
# whole) and waits until it has that size.
resize_to() {
    xdotool windowmove "$e2e_window" 0 0
    xdotool windowsize "$e2e_window" "$1" "$2"
    local _
    for _ in $(seq 50); do
        if [ "$(e2e_window_geometry)" = "${1}x${2}+0+0" ]; then
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the window is $(e2e_window_geometry), not ${1}x${2} at 0,0"
}

# Polls window screenshots until the window pixel has the colour.
wait_for_window_pixel() {
    local x=$1 y=$2 want=$3 shot="$e2e_tmp/window.png" _
    for _ in $(seq 100); do
        if e2e_window_screenshot "$shot" 2>/dev/null &&
            e2e_colours_close "$(e2e_pixel "$shot" "$x" "$y")" "$want"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

e2e_launch
e2e_expect_screen main
e2e_move 300 400 # the pointer away from the rows compared below
e2e_screenshot "$e2e_tmp/small.png"
top_rows=$(e2e_region_digest "$e2e_tmp/small.png" 0 0 639 299)

# 1500 x 1000: factor 2, the picture at (110, 20).
resize_to 1500 1000
wait_for_window_pixel $((110 + 2 * 200)) $((20 + 2 * 10)) "$LIGHT_GREY" ||
    e2e_fail "no title bar at factor 2 in the 1500 x 1000 window"
shot="$e2e_tmp/window.png"
for point in "50 500" "1450 500" "750 10" "750 990" "109 500" "1390 500"; do
    # shellcheck disable=SC2086 # two coordinates
    e2e_expect_pixel "$shot" $point "$BLACK" "border"
done
e2e_expect_pixel "$shot" 110 20 "170,170,170" "the picture's top left corner"
convert "$shot" -crop 1280x960+110+20 +repage "$e2e_tmp/picture.png"
convert "$e2e_tmp/picture.png" -sample 640x480 "$e2e_tmp/sampled.png"
convert "$e2e_tmp/picture.png" -scale 640x480 "$e2e_tmp/averaged.png"
[ "$(e2e_region_digest "$e2e_tmp/sampled.png" 0 0 639 479)" = \
    "$(e2e_region_digest "$e2e_tmp/averaged.png" 0 0 639 479)" ] ||
    e2e_fail "the enlarged picture's pixels are not whole 2 x 2 squares"
[ "$(e2e_region_digest "$e2e_tmp/sampled.png" 0 0 639 299)" = "$top_rows" ] ||
    e2e_fail "the enlarged picture is not the picture of the 640 x 480 window"
echo "ok: 1500 x 1000 shows the same picture in whole 2 x 2 squares with black borders"

# END's centre (605, 430) as it shows there: the help text, then the click.
end_x=$((110 + 2 * 605 + 1))
end_y=$((20 + 2 * 430 + 1))
e2e_move_in_window "$end_x" "$end_y"
e2e_window_screenshot "$shot"
dark=$(e2e_count_colour "$shot" $((110 + 4)) $((20 + 924)) $((110 + 992)) $((20 + 954)) "$BLACK")
[ "$dark" -gt 200 ] || e2e_fail "no help text over END's centre in the enlarged picture"
e2e_click_here 1
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END"
echo "ok: a click on END's centre at ($end_x,$end_y) ended the program"

# 800 x 400: reduced to 533 x 400 at (133, 0), whole, between black borders.
e2e_start_program
e2e_find_window
e2e_expect_screen main
e2e_move 300 400
e2e_screenshot "$e2e_tmp/small.png"
resize_to 800 400
# The old picture stays at the top left until the program has drawn anew,
# and its title bar lies where the reduced one's will: the border tells.
wait_for_window_pixel 60 200 "$BLACK" || e2e_fail "no border beside the reduced picture"
wait_for_window_pixel $((133 + 200 * 533 / 640)) 8 "$LIGHT_GREY" ||
    e2e_fail "no title bar in the reduced picture"
for point in "60 200" "132 200" "666 200" "740 200"; do
    # shellcheck disable=SC2086 # two coordinates
    e2e_expect_pixel "$shot" $point "$BLACK" "border of the reduced picture"
done
# The whole picture, reduced: close to ImageMagick's own reduction of the
# 640 x 480 picture (a picture cut instead of reduced differs by about 0.3).
convert "$shot" -crop 533x400+133+0 +repage "$e2e_tmp/reduced.png"
convert "$e2e_tmp/small.png" -scale '533x400!' "$e2e_tmp/expected.png"
difference=$(compare -metric RMSE "$e2e_tmp/reduced.png" "$e2e_tmp/expected.png" null: 2>&1 |
    sed -n 's/.*(\(.*\)).*/\1/p' || true)
awk -v d="${difference:-1}" 'BEGIN { exit !(d < 0.03) }' ||
    e2e_fail "the reduced picture differs from the reduced 640 x 480 picture by ${difference:-?}"
echo "ok: 800 x 400 shows the whole picture reduced (difference $difference)"
e2e_move_in_window 637 358
e2e_click_here 1
e2e_wait_for_exit 10
[ "$e2e_exit_code" -eq 0 ] || e2e_fail "exit code $e2e_exit_code after END in the reduced picture"
echo "ok: END clicked in the reduced picture ended the program"
echo "PASS"
