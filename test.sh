#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless). Failing tests print their
# output.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh
vq_install_packages
vq_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)"
