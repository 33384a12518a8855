#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz (libFuzzer, with the address and
# undefined-behaviour sanitizers, built in the checked build build-checked/,
# scripts/checked_build.sh) over its seed corpus for a few seconds, all in
# parallel, one per core. Fails when a target finds a crash, a leak or a
# hang; what it found is kept in build-checked/fuzz/findings/.
#
#   bash scripts/fuzz.sh                 # the short run of the tests (5 s each)
#   bash scripts/fuzz.sh --seconds 1800  # the long run
#
# The long run also kills the saves of the killed-save test 100 times per
# writer (SIPPKART_KILLED_SAVES=100) instead of the tests' 10.
#
# New inputs that a run finds go to build-checked/fuzz/corpus/<target>/,
# beside the committed seeds in tests/fuzz/corpus/<target>/.
set -euo pipefail

seconds=5
long_run=""
if [ "${1:-}" = "--seconds" ]; then
    seconds=$2
    long_run=1
fi

extra_packages=(clang libclang-rt-14-dev)
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$project_dir/scripts/checked_build.sh"
configure_checked_build >/dev/null
build_targets=(fuzz_targets)
if [ -n "$long_run" ]; then
    build_targets+=(robustness_tests)
fi
cmake --build "$checked_dir" --target "${build_targets[@]}" -j"$(nproc)"
fuzz_dir=$checked_dir/fuzz

targets=()
for seeds in "$project_dir"/tests/fuzz/corpus/*/; do
    targets+=("$(basename "$seeds")")
done

# One target's run: its log in build-checked/fuzz/logs, a summary line on
# success.
run_target() {
    local target=$1
    local found="$fuzz_dir/corpus/$target"
    mkdir -p "$found" "$fuzz_dir/findings" "$fuzz_dir/logs"
    local log="$fuzz_dir/logs/$target.log"
    if "$checked_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$fuzz_dir/findings/$target-" \
        "$found" "$project_dir/tests/fuzz/corpus/$target" >"$log" 2>&1; then
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        printf '%-22s %9s runs in %s s, 0 crashes\n' "$target" "$runs" "$seconds"
    else
        echo "$target FOUND A FAULT (see $log):"
        grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -n 5
        return 1
    fi
}
export -f run_target
export checked_dir fuzz_dir project_dir seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target {}'

if [ -n "$long_run" ]; then
    SIPPKART_KILLED_SAVES=100 "$checked_dir/tests/robustness_tests" --gtest_filter='KilledSaves*'
fi
