# Kate: one External Tools entry per command under the Caprello category (Tools › External
# Tools › Caprello, and the command line: F7 caprello-lastmodified), each inserting the
# program's output at the cursor, and "Edit Selected Snippet", which replaces the selection
# with what the EDIT word makes of it.
#
# Kate reads the user's tool folder only once [Global] firststart=false stands in
# kate-externaltoolspluginrc; before that it shows its stock tools, which it keeps inside
# its plugin. When install has to set firststart, it also writes the stock tools into the
# folder so that they stay in the menu; remove takes them away again, with the setting.

shopt -s extglob

kate_found() {
    command -v kate >/dev/null 2>&1
}

kate_tools_dir() {
    printf '%s' "$XDG_CONFIG_HOME/kate/externaltools"
}

kate_rc() {
    printf '%s' "$XDG_CONFIG_HOME/kate-externaltoolspluginrc"
}

kate_block_begin='# caprello-editors: begin'
kate_block_end='# caprello-editors: end'

# kate_tool_file NUMBER WORD: the file of our entry for WORD; Kate lists the entries of a
# category in the order of their file names, so the number keeps the menu order.
kate_tool_file() {
    printf '%s/caprello_%02d_%s.ini' "$(kate_tools_dir)" "$1" "${2,,}"
}

# kate_quote TEXT: TEXT as one argument of an entry's argument line.
kate_quote() {
    printf "'%s'" "${1//\'/\'\\\'\'}"
}

# kate_tool WORD LABEL [INPUT OUTPUT]: an entry's content. EDIT runs through caprello-output,
# which writes nothing when the text comes back unchanged (Cancel), so that Kate leaves the
# selection and the document as they were.
kate_tool() {
    local executable=$CAPRELLO arguments=$1
    if [ "$1" == EDIT ]; then
        executable=$CAPRELLO_EDITORS_DIR/caprello-output
        arguments="--eol lf $(kate_quote "$CAPRELLO") EDIT"
    fi
    executable=${executable//\\/\\\\}
    arguments=${arguments//\\/\\\\}
    cat <<EOF
[General]
actionName=externaltool_Caprello$1
arguments=$arguments
category=Caprello
cmdname=caprello-${1,,}
executable=$executable
icon=
input=${3:-}
mimetypes=
name=$2
output=${4:-InsertAtCursor}
reload=false
save=None
workingDir=%{Document:Path}
EOF
}

# kate_our_tools: "NUMBER<TAB>WORD<TAB>LABEL<TAB>INPUT<TAB>OUTPUT" for every entry of ours.
kate_our_tools() {
    local word label number=0
    while IFS=$'\t' read -r word label; do
        number=$((number + 1))
        printf '%s\t%s\t%s\t\t\n' "$number" "$word" "$label"
    done < <(caprello_commands)
    printf '%s\t%s\t%s\t%s\t%s\n' $((number + 1)) EDIT 'Edit Selected Snippet' \
        '%{Document:Selection:Text}' ReplaceSelectedText
}

# kate_stock_tools: Kate's own tools, each followed by a NUL, as its plugin holds them.
kate_stock_tools() {
    local plugin
    for plugin in /usr/lib/*/qt5/plugins/ktexteditor/externaltoolsplugin.so \
        /usr/lib/qt5/plugins/ktexteditor/externaltoolsplugin.so \
        /usr/lib64/qt5/plugins/ktexteditor/externaltoolsplugin.so; do
        [ -f "$plugin" ] || continue
        # Each tool is stored as a 32-bit big-endian length and the text of its ini file.
        perl -0777 -ne 'while (/\[General\]\n/g) {
                my $start = $-[0];
                next if $start < 4;
                my $length = unpack("N", substr($_, $start - 4, 4));
                my $text = substr($_, $start, $length);
                print $text, "\0" if $text =~ /^name=/m && $text !~ /\0/;
            }' "$plugin"
        return
    done
}

# kate_stock_file TEXT: the file a stock tool is written to, named after the tool as Kate
# names the files it writes.
kate_stock_file() {
    local name=
    [[ $'\n'$1 =~ $'\n'name=([^$'\n']*) ]] && name=${BASH_REMATCH[1],,}
    name=${name//+([^[:alnum:]_])/_}
    printf '%s/%s.ini' "$(kate_tools_dir)" "$name"
}

# kate_user_has_folder: has the user (or Kate) already switched Kate to the tool folder?
kate_user_has_folder() {
    ! caprello_block_present "$(kate_rc)" "$kate_block_begin" "$kate_block_end" &&
        grep -qs '^[[:space:]]*firststart[[:space:]]*=[[:space:]]*false[[:space:]]*$' "$(kate_rc)"
}

kate_install() {
    local number word label input output
    while IFS=$'\t' read -r number word label input output; do
        kate_tool "$word" "$label" "$input" "$output" |
            caprello_write_file "$(kate_tool_file "$number" "$word")" || return 1
    done < <(kate_our_tools)
    caprello_block_present "$(kate_rc)" "$kate_block_begin" "$kate_block_end" && return 0
    kate_user_has_folder && return 0
    local tool file
    while IFS= read -r -d '' tool; do
        file=$(kate_stock_file "$tool")
        [ -e "$file" ] || printf '%s' "$tool" | caprello_write_file "$file" || return 1
    done < <(kate_stock_tools)
    printf '[Global]\nfirststart=false\n' |
        caprello_block_add "$(kate_rc)" "$kate_block_begin" "$kate_block_end"
}

kate_remove() {
    local number word label input output
    while IFS=$'\t' read -r number word label input output; do
        caprello_remove_file "$(kate_tool_file "$number" "$word")" || return 1
    done < <(kate_our_tools)
    caprello_block_present "$(kate_rc)" "$kate_block_begin" "$kate_block_end" || return 0
    # The stock tools we wrote, unless the user changed them since.
    local tool file old
    while IFS= read -r -d '' tool; do
        file=$(kate_stock_file "$tool")
        caprello_read_file "$file" old || continue
        [ "$old" == "$tool" ] && caprello_remove_file "$file"
    done < <(kate_stock_tools)
    caprello_block_remove "$(kate_rc)" "$kate_block_begin" "$kate_block_end"
}

kate_installed() {
    local number word label input output
    while IFS=$'\t' read -r number word label input output; do
        [ -f "$(kate_tool_file "$number" "$word")" ] || return 1
    done < <(kate_our_tools)
    kate_user_has_folder || caprello_block_present "$(kate_rc)" "$kate_block_begin" "$kate_block_end"
}

kate_status() {
    caprello_print_status kate kate_found kate_installed
}
