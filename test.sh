#!/usr/bin/env bash
# Builds Caprello when needed and runs every test: unit, dialog (offscreen), end-to-end,
# headless-browser, desktop, editor and VS Code tests, and the core built without Qt.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
caprello_install_packages "${caprello_packages[@]}" "${caprello_test_packages[@]}"
caprello_build
cd "$caprello_build"

# The tests that drive real windows, editors and browsers on a shared machine may fail from
# load alone: only they run once more after a failure. Every other test counts at its first run.
real_windows='desktop|editors|browser|vscode'
status=0
ctest --output-on-failure -j"$(nproc)" -LE "$real_windows" || status=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --output-on-failure -j"$(nproc)" -L "$real_windows" --repeat until-pass:2 2>&1 | tee "$log" || status=1
# Each repeat is in the output above; name them again at the end so that none goes unseen.
repeated=$(grep -E '^[0-9/ ]*Test +#[0-9]+: [^ ]+ \.+\*\*\*' "$log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | sort -u || true)
if [ -n "$repeated" ]; then
    echo
    echo "Failed at the first run and run again:"
    echo "$repeated" | sed 's/^/    /'
fi
exit $status
