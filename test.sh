#!/usr/bin/env bash
# Installs what is missing and runs every test in two builds:
# - the shipped build in build/, the one run.sh builds (g++, RelWithDebInfo),
#   with the benchmarks, each run once briefly;
# - the checked build in build-checked/ (scripts/checked_build.sh: clang
#   with the address and undefined-behaviour sanitizers, the program code at
#   -O1), which also builds the fuzz targets;
# in each the unit tests on the headless machine, the robustness tests, the
# converter's tests and the end-to-end tests under Xvfb and tmux. Then the
# fuzz targets run briefly over their seed corpora. Arguments go to both
# ctest runs (e.g. -R converter). Every part runs even after one failed; the
# command fails when any did.
set -euo pipefail
extra_packages=(clang libclang-rt-14-dev strace abook)
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
source "$project_dir/scripts/converter_test_tools.sh"
source "$project_dir/scripts/checked_build.sh"

failed=()
cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j"$(nproc)"
(cd "$build_dir" && ctest --output-on-failure -j"$(nproc)" "$@") || failed+=("the shipped build's tests")

configure_checked_build
cmake --build "$checked_dir" -j"$(nproc)"
(cd "$checked_dir" && ctest --output-on-failure -j"$(nproc)" "$@") || failed+=("the checked build's tests")

bash "$project_dir/scripts/fuzz.sh" || failed+=("the fuzz runs")

if [ ${#failed[@]} -gt 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}" >&2
    exit 1
fi
