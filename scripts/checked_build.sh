#!/usr/bin/env bash
# The checked build in build-checked/: clang with the address and
# undefined-behaviour sanitizers, the program code at -O1 and with the
# fuzzer's coverage, the fuzz targets beside the tests, no benchmarks.
# Sourced by test.sh and scripts/fuzz.sh after setup.sh (with clang and
# libclang-rt-14-dev among its extra_packages); they build in $checked_dir.
checked_dir=${SIPPKART_CHECKED_BUILD_DIR:-$project_dir/build-checked}

configure_checked_build() {
    cmake -S "$project_dir" -B "$checked_dir" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
        -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DSIPPKART_PROGRAM_FLAGS="-O1" -DSIPPKART_BENCHMARKS=OFF \
        -DSIPPKART_FUZZ_TARGETS=ON "$@"
}
