#!/usr/bin/env bash
# Runs the VS Code extension's tests: installs node 24, code-server and puppeteer-core from npm
# into the cache folder once (progress on standard error), then runs the tests against a real
# code-server. Usage: run.bash TEST_FILE... (CAPRELLO_PROGRAM_DIR names the built program folder)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../editors/vscode/node-tools.bash
source "$here/../../editors/vscode/node-tools.bash"
for tool in code-server puppeteer; do
    caprello_node_tool "$tool" >/dev/null || { echo "cannot install $tool: the tests cannot run" >&2; exit 1; }
done
[ -x /usr/bin/chromium ] || { echo "/usr/bin/chromium is missing (Debian package chromium)" >&2; exit 1; }
export CAPRELLO_CODE_SERVER="$caprello_node_cache/code-server/node_modules/code-server/out/node/entry.js"
export CAPRELLO_NODE="$(caprello_node_bin)/node"
export NODE_PATH="$caprello_node_cache/puppeteer/node_modules"
cd "$here"
exec "$CAPRELLO_NODE" --test --test-reporter=spec --test-concurrency=1 "$@"
