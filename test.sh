#!/usr/bin/env bash
# Installs what is missing, builds everything (the programs, the tests and the benchmarks) and
# runs every test (headless). Failing tests print their output. CMAKE_BUILD_PARALLEL_LEVEL sets
# the number of build jobs, CTEST_PARALLEL_LEVEL the number of tests run at once.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh
vq_install_packages
vq_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
