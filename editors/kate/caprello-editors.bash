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

# kate_tool WORD LABEL [INPUT OUTPUT]: an entry's content, a command with the option of the
# form being installed before its word. EDIT runs through caprello-output,
# which writes nothing when the text comes back unchanged (Cancel), so that Kate leaves the
# selection and the document as they were.
kate_tool() {
    local executable=$CAPRELLO arguments=$1 option
    option=$(caprello_output_option)
    [ -n "$option" ] && arguments="$option $1"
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

# What install switched on: Kate rewrites its settings file without our markers when it saves
# its tool list, so the record says that firststart and the stock tools came from us.
kate_record() {
    printf '%s' "$XDG_DATA_HOME/caprello/editors/kate-first-start"
}

kate_ours_switched_on() {
    caprello_block_present "$(kate_rc)" "$kate_block_begin" "$kate_block_end" || [ -f "$(kate_record)" ]
}

# kate_user_has_folder: has the user (or Kate) already switched Kate to the tool folder?
kate_user_has_folder() {
    ! kate_ours_switched_on &&
        grep -qs '^[[:space:]]*firststart[[:space:]]*=[[:space:]]*false[[:space:]]*$' "$(kate_rc)"
}

kate_install() {
    local number word label input output
    while IFS=$'\t' read -r number word label input output; do
        kate_tool "$word" "$label" "$input" "$output" |
            caprello_write_file "$(kate_tool_file "$number" "$word")" || return 1
    done < <(kate_our_tools)
    kate_ours_switched_on && return 0
    kate_user_has_folder && return 0
    local tool file
    while IFS= read -r -d '' tool; do
        file=$(kate_stock_file "$tool")
        [ -e "$file" ] || printf '%s' "$tool" | caprello_write_file "$file" || return 1
    done < <(kate_stock_tools)
    printf 'firststart=false\n' | caprello_write_file "$(kate_record)" || return 1
    printf '[Global]\nfirststart=false\n' |
        caprello_block_add "$(kate_rc)" "$kate_block_begin" "$kate_block_end"
}

# kate_is_our_tool FILE: is FILE an entry of ours, whatever its name (Kate names the files
# after the entries when it saves its tool list)?
kate_is_our_tool() {
    grep -qx 'category=Caprello' "$1" && grep -qx 'actionName=externaltool_Caprello[A-Za-z]*' "$1"
}

# kate_rc_without_first_start: the settings file without the firststart line in [Global] (and
# without the group when nothing else is left in it), as Kate wrote it back.
kate_rc_without_first_start() {
    awk '
        /^\[/ { in_global = ($0 == "[Global]") }
        in_global && /^[[:space:]]*firststart[[:space:]]*=[[:space:]]*false[[:space:]]*$/ { next }
        { lines[++n] = $0 }
        END {
            for (i = 1; i <= n; i++) {
                if (lines[i] == "[Global]" && (i == n || lines[i + 1] ~ /^\[/ || (lines[i + 1] == "" && i + 1 == n))) {
                    if (i + 1 == n && lines[i + 1] == "") i++
                    continue
                }
                print lines[i]
            }
        }' "$(kate_rc)"
}

kate_remove() {
    local number word label input output file
    while IFS=$'\t' read -r number word label input output; do
        caprello_remove_file "$(kate_tool_file "$number" "$word")" || return 1
    done < <(kate_our_tools)
    for file in "$(kate_tools_dir)"/*.ini; do
        [ -f "$file" ] && kate_is_our_tool "$file" && { caprello_remove_file "$file" || return 1; }
    done
    kate_ours_switched_on || return 0
    # The stock tools we wrote, unless they were changed since.
    local tool old left=()
    while IFS= read -r -d '' tool; do
        file=$(kate_stock_file "$tool")
        caprello_read_file "$file" old || continue
        if [ "$old" == "$tool" ]; then
            caprello_remove_file "$file"
        elif [ -n "$old" ]; then
            left+=("$file")
        fi
    done < <(kate_stock_tools)
    if caprello_block_present "$(kate_rc)" "$kate_block_begin" "$kate_block_end"; then
        caprello_block_remove "$(kate_rc)" "$kate_block_begin" "$kate_block_end" || return 1
    elif [ -f "$(kate_rc)" ]; then
        # Kate wrote the file back without our markers: our setting goes, any other stays.
        local rest
        rest=$(kate_rc_without_first_start && printf x) || return 1
        rest=${rest%x}
        if [ -z "${rest//[[:space:]]/}" ]; then
            caprello_remove_file "$(kate_rc)" || return 1
        else
            printf '%s' "$rest" > "$(kate_rc)" || return 1
        fi
    fi
    if [ ${#left[@]} -gt 0 ]; then
        echo "kate: left Kate's own tools that were changed since install (Kate keeps them in its tool folder from now on): ${left[*]}" >&2
    fi
    caprello_remove_file "$(kate_record)"
}

kate_installed() {
    local number word label input output
    while IFS=$'\t' read -r number word label input output; do
        [ -f "$(kate_tool_file "$number" "$word")" ] || return 1
    done < <(kate_our_tools)
    kate_user_has_folder || kate_ours_switched_on
}

# The form the installed entries write: the option of the first command's entry.
kate_form() {
    local number word label input output text
    IFS=$'\t' read -r number word label input output < <(kate_our_tools)
    caprello_read_file "$(kate_tool_file "$number" "$word")" text
    [[ $'\n'$text =~ $'\n'arguments=([^$'\n']*) ]] && text=${BASH_REMATCH[1]}
    caprello_output_of "$text"
}

kate_status() {
    caprello_print_status kate kate_found kate_installed
}
