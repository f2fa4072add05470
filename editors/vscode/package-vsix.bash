#!/usr/bin/env bash
# Packages the VS Code extension: the extension's files, the web edition's folder and a
# package.json made from the catalogue of command words, into one .vsix with @vscode/vsce. The
# web folder holds the modern form's shared script (caprello-effects.js), which the command
# that copies it and the preview read.
# The wizard panel's scripts (the web edition's three and the panel's own) go into one file,
# web/caprello-panel.js: each file a webview loads is a round trip through VS Code to the
# extension's folder, and four of them took the panel 10 to 15 ms longer than one.
# Usage: package-vsix.bash STAGE_DIR WEB_DIR LICENSE VERSION OUTPUT.vsix CATALOG.tsv SHARED_SCRIPT
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
stage=$1 web=$2 license=$3 version=$4 output=$(realpath -m -- "$5") catalog=$6 shared=$7

# shellcheck source=node-tools.bash
source "$here/node-tools.bash"
vsce_dir=$(caprello_node_tool vsce)
node="$(caprello_node_bin)/node"

for file in index.html caprello-core.js caprello-web.js caprello-forms.js caprello.css preview.html preview-page.js; do
    [ -f "$web/$file" ] || { echo "package-vsix: the web edition's $web/$file is missing" >&2; exit 1; }
done

rm -rf "$stage"
mkdir -p "$stage"
cp "$here/extension.js" "$here/preview.js" "$here/panel.css" "$here/help.js" "$here/help-theme.css" "$here/README.md" "$here/CHANGELOG.md" \
    "$here/icon.png" "$here/screenshot.png" "$here/.vscodeignore" "$stage/"
cp "$license" "$stage/LICENSE.txt"
cmp -s "$shared" "$web/caprello-effects.js" || { echo "package-vsix: $web/caprello-effects.js is not $shared" >&2; exit 1; }
cp -R "$web" "$stage/web"
rm -f "$stage/web/.stamp"
# In the page's order; the mark tells bench/vscode when the core's script has run.
{
    cat "$web/caprello-core.js"
    printf '\n;performance.mark("caprello-core-script");\n'
    cat "$web/caprello-forms.js"
    printf '\n;\n'
    cat "$web/caprello-web.js"
    printf '\n;\n'
    cat "$here/panel.js"
} >"$stage/web/caprello-panel.js"
"$node" "$here/make-manifest.js" "$here/manifest.template.json" "$catalog" "$version" "$stage/package.json" "$stage/README.md"

mkdir -p "$(dirname "$output")"
rm -f "$output"
# The README's picture, as the Marketplace shows it: from the repository, which vsce knows
# only on GitHub and GitLab (the package holds the picture as well).
images=$("$node" -p "require('$stage/package.json').repository.url.replace(/\\.git\$/, '') + '/raw/HEAD/editors/vscode/'")
(cd "$stage" && "$node" "$vsce_dir/node_modules/@vscode/vsce/vsce" package --no-dependencies \
    --no-update-package-json --baseImagesUrl "$images" --out "$output" </dev/null)
