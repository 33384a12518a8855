#!/usr/bin/env bash
# Benchmark (not a test): how long the main program takes to show its main
# screen under Xvfb, and how much processor time it uses while it waits idle
# on the main screen, with and without the pointer moving over it.
#
# Usage: SIPPKART_DIST_DIR=build/dist tests/e2e/idle_cpu_benchmark.sh [seconds]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

seconds=${1:-10}
ticks_per_second=$(getconf CLK_TCK)
now_ms() { date +%s%3N; }

e2e_setup
e2e_start_xvfb

# Time to the first frame: from launch until the window exists, and until the
# window shows something other than black, and until the finished main screen
# (its light grey title bar) shows.
start=$(now_ms)
E2E_ENV=(SIPPKART_REPORT_FIRST_FRAME=1)
e2e_start_program
e2e_find_window
window_ms=$(($(now_ms) - start))
first_ms=""
main_ms=""
shot="$e2e_tmp/first.png"
while [ -z "$main_ms" ] && [ $(($(now_ms) - start)) -lt 10000 ]; do
    if e2e_screenshot "$shot" 2>/dev/null; then
        if [ -z "$first_ms" ] &&
            [ "$(convert "$shot" -format '%[fx:maxima.r+maxima.g+maxima.b > 0]' info:)" = 1 ]; then
            first_ms=$(($(now_ms) - start))
        fi
        if e2e_colours_close "$(e2e_pixel "$shot" 200 10)" "145,145,145"; then
            main_ms=$(($(now_ms) - start))
        fi
    fi
done
[ -n "$main_ms" ] || e2e_fail "the main screen did not appear within 10 s"
echo "window mapped after:          ${window_ms} ms"
echo "first non-black picture after: ${first_ms} ms (screenshot polling adds up to ~50 ms)"
echo "main screen shown after:       ${main_ms} ms"
reported=$(grep -o 'first frame at [0-9]*' "$e2e_tmp/stderr.txt" | grep -o '[0-9]*$' || true)
if [ -n "$reported" ]; then
    echo "first frame presented after:   $((reported - start)) ms (reported by the program)"
fi

# Idle processor time over the measuring period.
measure() {
    local before after begin
    before=$(e2e_cpu_ticks "$e2e_program_pid")
    begin=$(now_ms)
    "$@"
    local elapsed=$(($(now_ms) - begin))
    after=$(e2e_cpu_ticks "$e2e_program_pid")
    awk -v t=$((after - before)) -v hz="$ticks_per_second" -v ms="$elapsed" \
        'BEGIN { printf "%.2f %% of one core (%.3f s CPU in %.1f s)\n", 100 * t / hz / (ms / 1000), t / hz, ms / 1000 }'
}

e2e_expect_screen main # the start is over: the program waits idle
echo -n "idle, pointer still:           "
measure sleep "$seconds" # the time measured

# The pointer moved at a rate of its own, not waiting for the program.
wander() {
    local end=$((SECONDS + seconds)) x=20
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool mousemove --window "$e2e_window" "$x" 380
        x=$(((x + 7) % 500 + 10))
        sleep 0.02 # the rate of the moves, 50 a second at most
    done
}
echo -n "pointer moving (50 moves/s):   "
measure wander

e2e_click 600 425
e2e_wait_for_exit 10
echo "ended with exit code $e2e_exit_code"
