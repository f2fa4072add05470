# Geany: one script per command in the Lua scripting plugin's folder (Tools › Lua Scripts ›
# Caprello), each inserting the program's output at the caret, plus "Edit Selected Snippet";
# the scripts call editors/geany/caprello.lua. The plugin (geany-plugin-lua) is switched on
# by adding it to active_plugins in geany.conf, the only line install changes there.
#
# Geany writes geany.conf back when it ends, from what it read when it started: install and
# remove while Geany is closed, or the change to the plugin list is lost.

geany_plugin() {
    local plugin
    for plugin in /usr/lib/*/geany/geanylua.so /usr/lib/geany/geanylua.so \
        /usr/local/lib/geany/geanylua.so /usr/lib64/geany/geanylua.so; do
        [ -f "$plugin" ] && printf '%s' "$plugin" && return 0
    done
    return 1
}

geany_found() {
    command -v geany >/dev/null 2>&1
}

# geany_lacks: prints what is missing for our scripts to run, and succeeds, when it is.
geany_lacks() {
    geany_plugin >/dev/null && return 1
    printf '%s' 'the Lua plugin (Debian: geany-plugin-lua)'
}

geany_conf() {
    printf '%s' "$XDG_CONFIG_HOME/geany/geany.conf"
}

geany_scripts_dir() {
    printf '%s' "$XDG_CONFIG_HOME/geany/plugins/geanylua/Caprello"
}

# How install changed geany.conf, so that remove can undo just that: "value" (our entry was
# added to the user's active_plugins line), "line" (the line was added), "group" (the
# [plugins] group was added) or "file" (geany.conf was made).
geany_record() {
    printf '%s' "$XDG_DATA_HOME/caprello/editors/geany-plugin"
}

# geany_our_scripts: "FILE<TAB>WORD" for every script of ours. The plugin makes a menu label
# from a file name: a leading "NN." orders the entries and goes, hyphens become blanks; so a
# label's own hyphen is written as the Unicode hyphen, which looks the same and stays.
geany_our_scripts() {
    local word label number=0 name
    while IFS=$'\t' read -r word label; do
        number=$((number + 1))
        name=${label//-/‐}
        name=${name// /-}
        printf '%02d.%s.lua\t%s\n' "$number" "${name//\//∕}" "$word"
    done < <(caprello_commands)
    printf '%02d.%s.lua\t%s\n' $((number + 1)) Edit-Selected-Snippet EDIT
}

geany_lua_string() {
    printf '[==[%s]==]' "$1"
}

# geany_script WORD: a script of ours; a command's passes the option of the form being
# installed.
geany_script() {
    local option=
    [ "$1" != EDIT ] && option=$(caprello_output_option)
    printf -- '-- Caprello: runs the main program with %s (see %s).\n' "$1" "$CAPRELLO_EDITORS_DIR/geany/caprello.lua"
    if [ -n "$option" ]; then
        printf 'dofile(%s)(%s, %s, %s)\n' "$(geany_lua_string "$CAPRELLO_EDITORS_DIR/geany/caprello.lua")" \
            "$(geany_lua_string "$CAPRELLO")" "$(geany_lua_string "$1")" "$(geany_lua_string "$option")"
    else
        printf 'dofile(%s)(%s, %s)\n' "$(geany_lua_string "$CAPRELLO_EDITORS_DIR/geany/caprello.lua")" \
            "$(geany_lua_string "$CAPRELLO")" "$(geany_lua_string "$1")"
    fi
}

# The form the installed scripts write: the option in the first command's script.
geany_form() {
    local file word text
    IFS=$'\t' read -r file word < <(geany_our_scripts)
    caprello_read_file "$(geany_scripts_dir)/$file" text
    caprello_output_of "${text#*$'\n'}"
}

geany_running() {
    pgrep -u "$(id -u)" -x geany >/dev/null 2>&1
}

# geany_active_line TEXT: the active_plugins line of the [plugins] group in TEXT.
geany_active_line() {
    printf '%s' "$1" | awk '/^\[/ { in_plugins = ($0 == "[plugins]") } in_plugins && /^active_plugins=/ { print; exit }'
}

geany_plugin_active() {
    local text plugin
    plugin=$(geany_plugin) || return 1
    caprello_read_file "$(geany_conf)" text || return 1
    [[ ";$(geany_active_line "$text" | sed 's/^active_plugins=//')" == *";$plugin;"* ]]
}

geany_install() {
    local dir file word
    dir=$(geany_scripts_dir)
    while IFS=$'\t' read -r file word; do
        geany_script "$word" | caprello_write_file "$dir/$file" || return 1
    done < <(geany_our_scripts)
    # Scripts of ours under names an earlier version gave them.
    for file in "$dir"/*.lua; do
        [ -f "$file" ] && head -n 1 -- "$file" | grep -q '^-- Caprello: ' &&
            ! geany_our_scripts | cut -f 1 | grep -qxF -- "$(basename -- "$file")" && rm -f -- "$file"
    done
    geany_plugin_active && return 0
    local conf plugin text how new
    conf=$(geany_conf)
    plugin=$(geany_plugin) || return 1
    caprello_read_file "$conf" text || return 1
    if [ ! -e "$conf" ]; then
        how=file new="[plugins]"$'\n'"active_plugins=$plugin;"$'\n'
    elif [ -n "$(geany_active_line "$text")" ]; then
        how=value
        new=$(printf '%s' "$text" | awk -v entry="$plugin;" '
            /^\[/ { in_plugins = ($0 == "[plugins]") }
            in_plugins && /^active_plugins=/ && !done { $0 = $0 entry; done = 1 }
            { print }' && printf x)
        new=${new%x}
        [ "${text: -1}" == $'\n' ] || new=${new%$'\n'}
    elif printf '%s' "$text" | grep -qx '\[plugins\]'; then
        how=line
        new=$(printf '%s' "$text" | awk -v line="active_plugins=$plugin;" '
            { print } $0 == "[plugins]" && !done { print line; done = 1 }' && printf x)
        new=${new%x}
        [ "${text: -1}" == $'\n' ] || new=${new%$'\n'}
    else
        how=group
        new="[plugins]"$'\n'"active_plugins=$plugin;"$'\n'
        if [ -z "$text" ] || [ "${text: -1}" == $'\n' ]; then
            new=$text$new
        else
            # Before the user's groups, so that their last line keeps ending as it does.
            new+=$text
        fi
    fi
    printf '%s\n' "$how" | caprello_write_file "$(geany_record)" || return 1
    caprello_make_folders "$(dirname -- "$conf")" && printf '%s' "$new" > "$conf" || return 1
    geany_running && echo "geany: Geany is running and rewrites geany.conf when it ends; install again once it is closed" >&2
    return 0
}

geany_remove() {
    local dir file word
    dir=$(geany_scripts_dir)
    while IFS=$'\t' read -r file word; do
        caprello_remove_file "$dir/$file" || return 1
    done < <(geany_our_scripts)
    local record how
    record=$(geany_record)
    [ -f "$record" ] || return 0
    how=$(cat -- "$record")
    local conf plugin text new
    conf=$(geany_conf)
    if plugin=$(geany_plugin) && [ -f "$conf" ]; then
        caprello_read_file "$conf" text || return 1
        # Our entry out of the line; the line, group or file out too if install made it and
        # nothing else is left in it.
        new=$(printf '%s' "$text" | awk -v entry="$plugin;" -v how="$how" '
            /^\[/ { in_plugins = ($0 == "[plugins]") }
            in_plugins && /^active_plugins=/ {
                i = index($0, entry)
                if (i > 0) $0 = substr($0, 1, i - 1) substr($0, i + length(entry))
                if ($0 == "active_plugins=" && how != "value") next
            }
            { lines[++n] = $0 }
            END {
                for (i = 1; i <= n; i++) {
                    if ((how == "group" || how == "file") && lines[i] == "[plugins]" &&
                        (i == n || lines[i + 1] ~ /^\[/)) continue
                    print lines[i]
                }
            }' && printf x)
        new=${new%x}
        [ "${text: -1}" == $'\n' ] || new=${new%$'\n'}
        if [ "$new" != "$text" ]; then
            if [ -z "$new" ] && [ "$how" == file ]; then
                caprello_remove_file "$conf" || return 1
            else
                printf '%s' "$new" > "$conf" || return 1
            fi
        fi
    fi
    caprello_remove_file "$record"
}

geany_installed() {
    local dir file word
    dir=$(geany_scripts_dir)
    while IFS=$'\t' read -r file word; do
        [ -f "$dir/$file" ] || return 1
    done < <(geany_our_scripts)
    geany_plugin_active
}

geany_status() {
    local lacking
    if ! geany_installed && geany_found && lacking=$(geany_lacks); then
        echo "geany: needs $lacking"
    else
        caprello_print_status geany geany_found geany_installed
    fi
}
