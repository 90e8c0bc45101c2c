#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests), prepares the demo ERP site on
# first use and starts Vequant. CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/prepare.sh
vq_install_packages VEQUANT_RUN_PACKAGES
vq_build programs
# Install step: the server libraries beside the program register their classes on this machine.
build/bin/vqregsvr --program-folder >/dev/null
if [ -x build/bin/vqadmin ]; then
  build/bin/vqadmin prepare-demo
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Vequant is built, but there is no display to show its window on (DISPLAY is not set)." >&2
  echo "Start it from a desktop session, or on a virtual display (sudo apt-get install xvfb): xvfb-run ./run.sh" >&2
  exit 1
fi
exec build/bin/vequant "$@"
