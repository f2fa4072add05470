#!/usr/bin/env bash
# Builds Caprello when needed, then runs it with the given command word, for example:
#   ./run.sh LastModified
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
caprello_install_packages "${caprello_packages[@]}"
caprello_build Caprello caprello-snippet program_folder
exec "$caprello_build/caprello/Caprello" "$@"
