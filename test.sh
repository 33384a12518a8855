#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests on the
# headless machine and the end-to-end tests under Xvfb, then the unit tests
# once more in a build with the address and undefined-behaviour sanitizers.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
source "$project_dir/scripts/converter_test_tools.sh"
(cd "$build_dir" && ctest --output-on-failure -j"$(nproc)" "$@")

sanitized_dir=${SIPPKART_SANITIZED_BUILD_DIR:-$project_dir/build-sanitized}
cmake -S "$project_dir" -B "$sanitized_dir" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake --build "$sanitized_dir" -j"$(nproc)"
(cd "$sanitized_dir" && ctest --output-on-failure -j"$(nproc)" -LE e2e "$@")
bash "$project_dir/scripts/fuzz.sh"
