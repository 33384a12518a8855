#!/usr/bin/env bash
# Installs what is missing, builds the distribution directory, and starts the
# main program from it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j"$(nproc)" --target distribution
cd "$build_dir/dist"
exec ./SIPPKART.EXE "$@"
