#!/usr/bin/env bash
# Builds Caprello when needed and runs every test: unit, dialog (offscreen), end-to-end
# and headless-browser tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
caprello_install_packages "${caprello_packages[@]}" "${caprello_test_packages[@]}"
caprello_build
cd "$caprello_build"
# The desktop and editor tests drive real windows on a shared machine; a test that fails is
# run once more before it counts, and both runs are in the output.
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2
