#!/usr/bin/env bash
# Installs what the build needs (Debian packages), and the caller's
# extra_packages too. Sourced by run.sh and test.sh, which then build.
set -euo pipefail

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${SIPPKART_BUILD_DIR:-$project_dir/build}

extra_packages=("${extra_packages[@]+"${extra_packages[@]}"}")
packages=(
    cmake g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libx11-dev libncurses-dev libutf8proc-dev
    console-setup-linux
    xvfb xdotool imagemagick x11-utils tmux faketime jwm procps
    dpkg-dev lintian desktop-file-utils appstream mandoc man-db bash-completion
    "${extra_packages[@]}"
)

source "$project_dir/scripts/install_packages.sh"
install_missing_packages "${packages[@]}"
