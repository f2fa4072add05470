# gedit: one External Tools entry per command ("Caprello: Last Modified", …, in Tools ›
# External Tools beside the stock tools), each inserting the program's output at the cursor,
# and "Caprello: Edit Selected Snippet", which replaces the selection with what the EDIT word
# makes of it; the External Tools plugin is switched on.
#
# The entries stand in the tool folder itself: gedit 44 shows a subfolder as a submenu but
# gives its entries no action, so they would never run. gedit turns the inserted line feeds
# into the document's own line separators when it saves.

gedit_found() {
    command -v gedit >/dev/null 2>&1
}

gedit_tools_dir() {
    printf '%s' "$XDG_CONFIG_HOME/gedit/tools"
}

# What install switched on and has to switch off again: the plugin list as it stood before.
gedit_plugin_record() {
    printf '%s' "$XDG_DATA_HOME/caprello/editors/gedit-active-plugins"
}

gedit_schema=org.gnome.gedit.plugins

# gedit_our_tools: "WORD<TAB>LABEL<TAB>INPUT<TAB>OUTPUT" for every entry of ours.
gedit_our_tools() {
    local word label
    while IFS=$'\t' read -r word label; do
        printf '%s\t%s\tnothing\tinsert\n' "$word" "$label"
    done < <(caprello_commands)
    printf '%s\t%s\t%s\t%s\n' EDIT 'Edit Selected Snippet' selection replace-selection
}

gedit_tool_file() {
    printf '%s/caprello-%s' "$(gedit_tools_dir)" "${1,,}"
}

# gedit_tool WORD LABEL INPUT OUTPUT: an entry: a shell script with gedit's header, running
# the program with the option of the form being installed before the word. EDIT
# runs through caprello-output, which writes nothing when the text comes back unchanged
# (Cancel): gedit then leaves the selection and the document as they were.
gedit_tool() {
    local program=${CAPRELLO//\'/\'\\\'\'}
    local helper=${CAPRELLO_EDITORS_DIR//\'/\'\\\'\'}/caprello-output
    local run="'$program' $1" option
    option=$(caprello_output_option)
    [ -n "$option" ] && run="'$program' $option $1"
    [ "$1" == EDIT ] && run="'$helper' --eol lf '$program' EDIT"
    cat <<EOF
#!/bin/sh
# [Gedit Tool]
# Name=Caprello: $2
# Input=$3
# Output=$4
# Applicability=all
# Save-files=nothing
exec $run
EOF
}

# gedit_plugins: the active plugin list, as gsettings prints it.
gedit_plugins() {
    gedit_gsettings get "$gedit_schema" active-plugins 2>/dev/null
}

gedit_plugin_active() {
    [[ $(gedit_plugins) == *"'externaltools'"* ]]
}

# gedit_gsettings ARG...: gsettings, through a bus of its own that ends with the call when
# the user's session has none (a change goes through the settings service on the session
# bus, and even a read would otherwise start a bus for the display that stays behind).
gedit_gsettings() {
    if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/bus" ]; then
        gsettings "$@"
    else
        dbus-run-session -- gsettings "$@" 2> >(grep -v '^dbus-daemon' >&2)
    fi
}

# The settings database and the folder its client may make, which a change to the plugin
# list can bring into being; the database as it is with no setting in it.
gedit_dconf_db() {
    printf '%s' "$XDG_CONFIG_HOME/dconf/user"
}

gedit_dconf_cache() {
    printf '%s' "${XDG_CACHE_HOME:-$HOME/.cache}/dconf"
}

gedit_empty_dconf_db() {
    printf 'GVariant\0\0\0\0\0\0\0\0\030\0\0\0 \0\0\0\0\0\0(\0\0\0\0'
}

gedit_install() {
    local word label input output file
    while IFS=$'\t' read -r word label input output; do
        file=$(gedit_tool_file "$word")
        gedit_tool "$word" "$label" "$input" "$output" | caprello_write_file "$file" || return 1
        [ -x "$file" ] || chmod 755 -- "$file" || return 1
    done < <(gedit_our_tools)
    # Reading the settings may make the client's folder: look before.
    local cache=no-cache missing
    [ -e "$(gedit_dconf_cache)" ] && cache=cache
    missing=$(caprello_missing_folders "$(gedit_dconf_cache)"; caprello_missing_folders "$(dirname -- "$(gedit_dconf_db)")")
    gedit_plugin_active && return 0
    local before after
    before=$(gedit_plugins) || {
        echo "gedit: cannot read the plugin list (gsettings); switch on External Tools in gedit's preferences" >&2
        return 1
    }
    if [ "$before" == "@as []" ]; then
        after="['externaltools']"
    else
        after=${before%]}", 'externaltools']"
    fi
    {
        printf '%s\n' "$before"
        [ -e "$(gedit_dconf_db)" ] && echo database || echo no-database
        echo "$cache"
    } | caprello_write_file "$(gedit_plugin_record)" || return 1
    if ! gedit_gsettings set "$gedit_schema" active-plugins "$after" || ! gedit_plugin_active; then
        echo "gedit: cannot switch on the External Tools plugin; switch it on in gedit's preferences" >&2
        return 1
    fi
    # The folders of the settings database that the change made.
    printf '%s\n' "$missing" | caprello_record_folders
}

gedit_remove() {
    local word label input output
    while IFS=$'\t' read -r word label input output; do
        caprello_remove_file "$(gedit_tool_file "$word")" || return 1
    done < <(gedit_our_tools)
    local record before database cache missing
    record=$(gedit_plugin_record)
    [ -f "$record" ] || return 0
    { IFS= read -r before && read -r database && read -r cache; } < "$record"
    missing=$(caprello_missing_folders "$(gedit_dconf_cache)"; caprello_missing_folders "$(dirname -- "$(gedit_dconf_db)")")
    if gedit_plugin_active && [[ $before != *"'externaltools'"* ]]; then
        # Take out our entry only, keeping any change made since; a list that was never set
        # goes back to being unset.
        local now after
        now=$(gedit_plugins)
        after=${now//", 'externaltools'"/}
        after=${after//"'externaltools', "/}
        [ "$after" == "['externaltools']" ] && after="@as []"
        if [ "$after" == "$before" ] &&
            [ "$before" == "$(GSETTINGS_BACKEND=memory gedit_gsettings get "$gedit_schema" active-plugins)" ]; then
            gedit_gsettings reset "$gedit_schema" active-plugins || return 1
        else
            gedit_gsettings set "$gedit_schema" active-plugins "$after" || return 1
        fi
    fi
    printf '%s\n' "$missing" | caprello_record_folders
    # A settings database that install brought into being and that holds nothing goes too.
    if [ "$database" == no-database ] && cmp -s "$(gedit_dconf_db)" <(gedit_empty_dconf_db); then
        caprello_remove_file "$(gedit_dconf_db)" || return 1
    fi
    if [ "$cache" == no-cache ] && [ -d "$(gedit_dconf_cache)" ]; then
        caprello_prune_folders "$(gedit_dconf_cache)"
    fi
    caprello_remove_file "$record"
}

gedit_installed() {
    local word label input output
    while IFS=$'\t' read -r word label input output; do
        [ -x "$(gedit_tool_file "$word")" ] || return 1
    done < <(gedit_our_tools)
    gedit_plugin_active
}

# The form the installed entries write: the option in the first command's entry.
gedit_form() {
    local word label input output text
    IFS=$'\t' read -r word label input output < <(gedit_our_tools)
    caprello_read_file "$(gedit_tool_file "$word")" text
    caprello_output_of "${text##*$'\n'exec }"
}

gedit_status() {
    caprello_print_status gedit gedit_found gedit_installed
}
