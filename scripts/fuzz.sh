#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with Debian's clang (libFuzzer, with
# the address and undefined-behaviour sanitizers) into build-fuzz/, then runs
# every target over its seed corpus for a few seconds, all in parallel, one
# per core. Fails when a target finds a crash, a leak or a hang; what it found
# is kept in build-fuzz/findings/.
#
#   bash scripts/fuzz.sh                 # the short run of the tests (5 s each)
#   bash scripts/fuzz.sh --seconds 1800  # the long run
#
# New inputs that a run finds go to build-fuzz/corpus/<target>/, beside the
# committed seeds in tests/fuzz/corpus/<target>/.
set -euo pipefail

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_dir=${SIPPKART_FUZZ_BUILD_DIR:-$project_dir/build-fuzz}
seconds=5
if [ "${1:-}" = "--seconds" ]; then
    seconds=$2
fi

fuzz_packages=(clang libclang-rt-14-dev)
fuzz_missing=()
for package in "${fuzz_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        fuzz_missing+=("$package")
    fi
done
if [ ${#fuzz_missing[@]} -gt 0 ]; then
    echo "Installing: ${fuzz_missing[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${fuzz_missing[@]}"
fi

# Optimised a little and with line numbers for the reports; no build type's
# own flags.
CC=clang CXX=clang++ cmake -S "$project_dir" -B "$fuzz_dir" -DSIPPKART_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_CXX_FLAGS="-O1 -g1" >/dev/null
cmake --build "$fuzz_dir" --target fuzz_targets -j"$(nproc)"

targets=()
for seeds in "$project_dir"/tests/fuzz/corpus/*/; do
    targets+=("$(basename "$seeds")")
done

# One target's run: its log in build-fuzz/logs, a summary line on success.
run_target() {
    local target=$1
    local found="$fuzz_dir/corpus/$target"
    mkdir -p "$found" "$fuzz_dir/findings" "$fuzz_dir/logs"
    local log="$fuzz_dir/logs/$target.log"
    if "$fuzz_dir/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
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
export fuzz_dir project_dir seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target {}'
