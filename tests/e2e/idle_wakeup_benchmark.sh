#!/usr/bin/env bash
# Benchmark (not a test): how often the main program (under Xvfb) and the
# installer (in a tmux terminal) wake while they wait idle, and how much
# processor time they use meanwhile, in each place where they wait for input.
# Nothing happens during a measurement: no key, no pointer motion, no window
# or terminal event. A wake-up is a voluntary context switch (the program went
# to sleep and came back), counted over all its threads.
# Goals: below 1 wake-up per second and below 0.1 % of one core in each.
#
# Usage: SIPPKART_DIST_DIR=build/dist tests/e2e/idle_wakeup_benchmark.sh [seconds] [programs]
# programs: "sippkart installer" (the default), or one of the two.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

seconds=${1:-10}
programs=${2:-sippkart installer}

# One scenario a line: its name, the steps that open it from the main screen,
# the steps that return to the main screen (e2e_lib steps, empty for none).
scenarios=(
    "command loop||"
    "INFO window|e2e_click 570 430|e2e_key Escape"
    "SAVE dialog|e2e_click 605 395|e2e_key Escape"
    "line editor (LOAD's file name)|e2e_click 570 395|e2e_key Escape"
    "address list|open_address_list|e2e_key Escape"
    "calendar|e2e_click 570 325|e2e_key Escape"
)

# Two cards for the list: an address file of two empty records with ids 1, 2.
write_two_cards() {
    python3 - "$1" <<'PYTHON'
import struct, sys
records = b"".join(struct.pack("<h", i) + bytes(333) + struct.pack("<5h", *[i] * 5) for i in (1, 2))
open(sys.argv[1], "wb").write(records)
PYTHON
}
# The list's row area is black where the card form was grey.
open_address_list() {
    e2e_click 605 325
    e2e_expect_screen list
}
load_two_cards() {
    e2e_click 570 395
    e2e_type zwei
    e2e_key Return
    e2e_expect_screen main
}

now_ns() { date +%s%N; }
# Processor time of all the threads of process $1 in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d\n", n }'
}

# Measures process $2 (default: the main program) under the name $1.
measure() {
    local name=$1 pid=${2:-$e2e_program_pid} switches_before cpu_before begin
    switches_before=$(e2e_voluntary_switches "$pid")
    cpu_before=$(cpu_ns "$pid")
    begin=$(now_ns)
    sleep "$seconds" # the time measured
    local elapsed=$(($(now_ns) - begin))
    local switches=$(($(e2e_voluntary_switches "$pid") - switches_before))
    local cpu=$(($(cpu_ns "$pid") - cpu_before))
    awk -v name="$name" -v n="$switches" -v cpu="$cpu" -v t="$elapsed" 'BEGIN {
        rate = n / (t / 1e9); share = 100 * cpu / t
        printf "%-32s %6.2f wake-ups/s  %7.4f %% of one core  %s\n", name ":", rate, share,
               (rate < 1 && share < 0.1) ? "ok" : "ABOVE THE GOAL"
    }'
}

measure_main_program() {
    e2e_setup
    write_two_cards "$e2e_tmp/home/ADRESSEN/ZWEI"
    e2e_start_xvfb
    e2e_start_program
    e2e_find_window
    e2e_expect_screen main
    load_two_cards
    e2e_move 300 400
    echo "the main program, idle for $seconds s in each place:"
    for scenario in "${scenarios[@]}"; do
        IFS='|' read -r name open close <<<"$scenario"
        # Each step waits until the program has taken it and waits idle.
        $open
        measure "$name"
        $close
    done

    e2e_click 600 425
    e2e_wait_for_exit 10
    echo "ended with exit code $e2e_exit_code"
}

# The installer's places: the menu, the manual viewer (the menu's second line)
# and the target field (the first line's installation screen).
installer_scenarios=(
    "menu||"
    "manual viewer|Down Enter|[PFEIL OBEN] & [PFEIL UNTEN] = SCROLLEN|Escape"
    "target field|Enter|PFAD EINGEBEN oder [ESC]|Escape"
)

measure_installer() {
    term_setup
    trap 'term_cleanup; e2e_cleanup' EXIT
    term_start 80 25 "$(term_installer_command); echo \$? >$term_tmp/status.txt; exec sleep 60"
    term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "the menu did not appear"
    local installer
    installer=$(pgrep -P "$(term_pane_pid)" -x INSTALL.EXE) || term_fail "no installer process"
    echo "the installer, idle for $seconds s in each place:"
    local scenario name keys shown close
    for scenario in "${installer_scenarios[@]}"; do
        IFS='|' read -r name keys shown close <<<"$scenario"
        # Each step waits until the installer has taken it and waits idle.
        if [ -n "$keys" ]; then
            # shellcheck disable=SC2086 # the keys are words
            term_keys $keys
            term_wait_for "$shown" || term_fail "$name: did not open"
        fi
        measure "$name" "$installer"
        if [ -n "$close" ]; then
            term_keys "$close"
            term_wait_for "PROGRAMM  INSTALLIEREN" || term_fail "$name: no menu after $close"
        fi
    done
    term_send_keys Down Down Down Down Enter # the installer ends: no report follows
    for _ in $(seq 100); do
        [ -s "$term_tmp/status.txt" ] && break
        sleep 0.05
    done
    echo "ended with exit code $(cat "$term_tmp/status.txt" 2>/dev/null || echo "(none)")"
}

for program in $programs; do
    case $program in
    sippkart) measure_main_program ;;
    installer) measure_installer ;;
    *) echo "unknown program: $program" >&2 && exit 2 ;;
    esac
done
