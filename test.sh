#!/usr/bin/env bash
# Installs what is missing and runs every test in one checked build: clang
# with the address and undefined-behaviour sanitizers, the program code at
# -O1. The unit tests on the headless machine, the robustness tests, the
# converter's tests and the end-to-end tests under Xvfb and tmux all run
# there; then the fuzz targets run briefly over their seed corpora.
set -euo pipefail
extra_packages=(clang libclang-rt-14-dev strace)
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
build_dir=${SIPPKART_CHECKED_BUILD_DIR:-$project_dir/build-checked}
source "$project_dir/scripts/converter_test_tools.sh"

cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DSIPPKART_PROGRAM_FLAGS="-O1" -DSIPPKART_BENCHMARKS=OFF
cmake --build "$build_dir" -j"$(nproc)"
(cd "$build_dir" && ctest --output-on-failure -j"$(nproc)" "$@")
bash "$project_dir/scripts/fuzz.sh"
