#!/usr/bin/env bash
# Installs what is missing and runs every test in one checked build
# (scripts/checked_build.sh): clang with the address and undefined-behaviour
# sanitizers, the program code at -O1. The unit tests on the headless
# machine, the robustness tests, the converter's tests and the end-to-end
# tests under Xvfb and tmux all run there; then the fuzz targets, built in
# the same build, run briefly over their seed corpora.
set -euo pipefail
extra_packages=(clang libclang-rt-14-dev strace)
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
source "$project_dir/scripts/converter_test_tools.sh"
source "$project_dir/scripts/checked_build.sh"

configure_checked_build
cmake --build "$checked_dir" -j"$(nproc)"
(cd "$checked_dir" && ctest --output-on-failure -j"$(nproc)" "$@")
bash "$project_dir/scripts/fuzz.sh"
