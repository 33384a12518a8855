#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests on the
# headless machine and the end-to-end tests under Xvfb and tmux).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" "$@"
