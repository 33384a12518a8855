#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program from the
# distribution directory.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
cd "$build_dir/dist"
exec ./SIPPKART.EXE "$@"
