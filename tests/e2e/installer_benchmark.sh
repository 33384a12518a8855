#!/usr/bin/env bash
# Benchmark (not a test): how soon the installer's first screen appears in a
# tmux terminal of 80 x 25, measured from the shell command that starts it to
# the first screen the installer reports drawn, and to the menu seen from
# outside through capture-pane (which adds its own polling delay).
#
# Usage: SIPPKART_DIST_DIR=build/dist tests/e2e/installer_benchmark.sh [runs]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/terminal_lib.sh"

runs=${1:-10}
now_ms() { date +%s%3N; }
term_setup

reported=()
seen=()
for run in $(seq "$runs"); do
    : >"$term_tmp/stderr.txt"
    term_start 80 25 "date +%s%3N >$term_tmp/start.txt; \
$(term_installer_command SIPPKART_REPORT_FIRST_FRAME=1); exec sleep 60"
    term_wait_for "PROGRAMM  INSTALLIEREN" 10 || term_fail "run $run: no menu"
    seen_at=$(now_ms)
    for _ in $(seq 100); do
        grep -q 'first frame at' "$term_tmp/stderr.txt" && break
        sleep 0.02
    done
    start=$(cat "$term_tmp/start.txt")
    first=$(grep -o 'first frame at [0-9]*' "$term_tmp/stderr.txt" | grep -o '[0-9]*$')
    reported+=($((first - start)))
    seen+=($((seen_at - start)))
    term_keys Down Down Down Down
    term_tmux send-keys -t e2e Enter # the end: no report follows
done

summary() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        printf "min %d ms, median %d ms, max %d ms (%d runs)\n", v[1], v[int((NR + 1) / 2)], v[NR], NR }'
}
echo "first screen drawn (reported by the installer): $(summary "${reported[@]}")"
echo "menu seen through capture-pane:                 $(summary "${seen[@]}")"
