#!/usr/bin/env bash
# Installs what is missing and runs every test. The unit tests on the
# headless machine and the converter's tests run in a checked build: clang
# with the address and undefined-behaviour sanitizers, the program code at
# -O1. The end-to-end tests under Xvfb and tmux run on the programs as
# run.sh builds them.
set -euo pipefail
extra_packages=(clang libclang-rt-14-dev)
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
checked_dir=${SIPPKART_CHECKED_BUILD_DIR:-$project_dir/build-checked}

cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j"$(nproc)" --target e2e_programs

build_dir=$checked_dir
source "$project_dir/scripts/converter_test_tools.sh"
cmake -S "$project_dir" -B "$checked_dir" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DSIPPKART_PROGRAM_FLAGS="-O1" -DSIPPKART_BENCHMARKS=OFF
cmake --build "$checked_dir" -j"$(nproc)"
export LSAN_OPTIONS="suppressions=$project_dir/tests/sanitizers/leak_suppressions.txt:print_suppressions=0"
(cd "$checked_dir" && ctest --output-on-failure -j"$(nproc)" -LE e2e "$@")
(cd "$project_dir/build" && ctest --output-on-failure -j"$(nproc)" -L e2e "$@")
