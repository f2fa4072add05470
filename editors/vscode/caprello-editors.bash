# VS Code: the Caprello extension (caprello-VERSION.vsix beside this file, built with the program),
# installed into every VS Code found: `code`, `codium` and `code-server`, each through its own
# --install-extension, which puts it below the home folder. Its commands stand in the command
# palette ("Caprello: Clock...") and in the "Caprello" submenu of an HTML file's context menu.

vscode_extension_id=caprello.caprello

# The package built with the program: caprello-VERSION.vsix.
vscode_vsix() {
    local found
    for found in "$CAPRELLO_EDITORS_DIR"/vscode/caprello-*.vsix; do
        printf '%s' "$found"
        return 0
    done
}

# vscode_commands: the VS Code commands on PATH, one a line.
vscode_commands() {
    local command
    for command in code codium code-server; do
        command -v "$command" >/dev/null 2>&1 && printf '%s\n' "$command"
    done
}

vscode_found() {
    [ -n "$(vscode_commands)" ]
}

# vscode_installed_version COMMAND: the version of ours COMMAND has, or nothing.
vscode_installed_version() {
    local line
    while IFS= read -r line; do
        if [ "${line%@*}" == "$vscode_extension_id" ]; then
            printf '%s' "${line##*@}"
            return 0
        fi
    done < <("$1" --list-extensions --show-versions 2>/dev/null </dev/null)
}

vscode_vsix_version() {
    local name
    name=$(basename -- "$(vscode_vsix)")
    name=${name#caprello-}
    printf '%s' "${name%.vsix}"
}

vscode_install() {
    local vsix
    vsix=$(vscode_vsix)
    if [ ! -f "$vsix" ]; then
        echo "vscode: $CAPRELLO_EDITORS_DIR/vscode/caprello-*.vsix is missing; build the program first" >&2
        return 1
    fi
    local version command status=0
    version=$(vscode_vsix_version)
    while IFS= read -r command; do
        # The same version again changes nothing; another one replaces it.
        [ -n "$version" ] && [ "$(vscode_installed_version "$command")" == "$version" ] && continue
        if ! "$command" --install-extension "$vsix" --force >/dev/null </dev/null; then
            echo "vscode: $command --install-extension $vsix failed" >&2
            status=1
        fi
    done < <(vscode_commands)
    return "$status"
}

vscode_remove() {
    local command status=0
    while IFS= read -r command; do
        [ -n "$(vscode_installed_version "$command")" ] || continue
        if ! "$command" --uninstall-extension "$vscode_extension_id" >/dev/null </dev/null; then
            echo "vscode: $command --uninstall-extension $vscode_extension_id failed" >&2
            status=1
        fi
    done < <(vscode_commands)
    return "$status"
}

# Installed when every VS Code found has it.
vscode_installed() {
    local command any=false
    while IFS= read -r command; do
        [ -n "$(vscode_installed_version "$command")" ] || return 1
        any=true
    done < <(vscode_commands)
    $any
}

vscode_status() {
    caprello_print_status vscode vscode_found vscode_installed
}
