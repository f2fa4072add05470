# Helpers shared by every editor's caprello-editors.bash piece.
#
# Everything written goes below the user's home (or XDG_CONFIG_HOME / XDG_DATA_HOME), is
# written only when its content changes, and can be taken away again exactly.

# A replacement text in ${var//pattern/"$text"} is always literal.
shopt -u patsub_replacement 2>/dev/null || true

# caprello_read_file FILE VAR: the exact content of FILE (empty when missing) into VAR.
caprello_read_file() {
    local -n _caprello_out=$2
    _caprello_out=
    [ -e "$1" ] || return 0
    _caprello_out=$(cat -- "$1" && printf x) || return 1
    _caprello_out=${_caprello_out%x}
}

# caprello_write_file FILE: writes standard input to FILE (creating its folders) unless FILE
# already holds exactly that. The new file replaces the old one in one step.
caprello_write_file() {
    local file=$1 new old
    new=$(cat && printf x) || return 1
    new=${new%x}
    if [ -f "$file" ] && [ ! -L "$file" ]; then
        caprello_read_file "$file" old || return 1
        [ "$old" == "$new" ] && return 0
    fi
    caprello_make_folders "$(dirname -- "$file")" || return 1
    local temporary
    temporary=$(mktemp -- "$file.XXXXXX") || return 1
    if ! printf '%s' "$new" > "$temporary" || ! chmod 644 -- "$temporary" || ! mv -f -- "$temporary" "$file"; then
        rm -f -- "$temporary"
        return 1
    fi
}

# caprello_copy_file SOURCE FILE: caprello_write_file with SOURCE's content.
caprello_copy_file() {
    caprello_write_file "$2" < "$1"
}

# caprello_substitute TEXT NAME VALUE...: prints TEXT with every @NAME@ replaced by VALUE.
caprello_substitute() {
    local text=$1
    shift
    while [ $# -ge 2 ]; do
        text=${text//"@$1@"/"$2"}
        shift 2
    done
    printf '%s' "$text"
}

# --- Folders we made ------------------------------------------------------------------
# Removal takes away only the folders that install made: each one made is noted in a record,
# and pruning stops at the first folder not in it (a folder the user already had, even an
# empty one).

_caprello_folder_record() {
    printf '%s' "${XDG_DATA_HOME:-$HOME/.local/share}/caprello/editors/folders"
}

# caprello_missing_folders FOLDER: the folders from the outermost missing one down to FOLDER
# that do not exist yet, one a line.
caprello_missing_folders() {
    local folder=${1%/} missing=
    while [ -n "$folder" ] && [ ! -e "$folder" ] && [ ! -L "$folder" ]; do
        missing=$folder$'\n'$missing
        folder=$(dirname -- "$folder")
    done
    printf '%s' "$missing"
}

# caprello_record_folders: notes the folders named on standard input (one a line) that exist
# now as made by us.
caprello_record_folders() {
    local record folder new=
    record=$(_caprello_folder_record)
    while IFS= read -r folder; do
        [ -n "$folder" ] && [ -d "$folder" ] && ! grep -qsxF -- "$folder" "$record" && new+=$folder$'\n'
    done
    [ -n "$new" ] || return 0
    local own
    own=$(caprello_missing_folders "$(dirname -- "$record")")
    mkdir -p -- "$(dirname -- "$record")" || return 1
    { [ -z "$own" ] || printf '%s\n' "$own"; printf '%s' "$new"; } >> "$record"
}

# caprello_make_folders FOLDER: makes FOLDER and its missing parents, noting them as ours.
caprello_make_folders() {
    local missing
    missing=$(caprello_missing_folders "$1")
    [ -n "$missing" ] || return 0
    mkdir -p -- "$1" || return 1
    printf '%s\n' "$missing" | caprello_record_folders
}

_caprello_forget_folder() {
    local record rest
    record=$(_caprello_folder_record)
    rest=$(grep -vxF -- "$1" "$record")
    if [ -n "$rest" ]; then
        printf '%s\n' "$rest" > "$record"
    else
        : > "$record"
    fi
}

# Once only the record's own folders are left in it, and nothing else beside it, the record
# goes with them.
_caprello_tidy_record() {
    local record folders folder
    record=$(_caprello_folder_record)
    [ -f "$record" ] || return 0
    [ "$(ls -A -- "$(dirname -- "$record")")" == "$(basename -- "$record")" ] || return 0
    folders=$(cat -- "$record")
    while IFS= read -r folder; do
        [ -z "$folder" ] && continue
        [[ $(dirname -- "$record")/ == "$folder"/* ]] || return 0
    done <<< "$folders"
    rm -f -- "$record"
    while IFS= read -r folder; do
        [ -n "$folder" ] && rmdir -- "$folder" 2>/dev/null
    done < <(printf '%s\n' "$folders" | sort -r)
    return 0
}

# caprello_prune_folders FOLDER: removes FOLDER and then each parent while it is empty and
# was made by us, stopping at the home folder.
caprello_prune_folders() {
    local folder=${1%/} record
    record=$(_caprello_folder_record)
    while [ -n "$folder" ] && [ "$folder" != / ] && [ "$folder" != "${HOME%/}" ]; do
        grep -qsxF -- "$folder" "$record" || break
        rmdir -- "$folder" 2>/dev/null || break
        _caprello_forget_folder "$folder"
        folder=$(dirname -- "$folder")
    done
    _caprello_tidy_record
}

# caprello_remove_file FILE: removes FILE (a file or symbolic link) if present, then the
# folders holding it that are left empty.
caprello_remove_file() {
    if [ -e "$1" ] || [ -L "$1" ]; then
        rm -f -- "$1" || return 1
    fi
    caprello_prune_folders "$(dirname -- "$1")"
}

# caprello_link LINK TARGET: makes LINK a symbolic link to TARGET, replacing an older link of
# ours; fails without touching anything when something else stands at LINK.
caprello_link() {
    local link=$1 target=$2
    if [ -L "$link" ]; then
        [ "$(readlink -- "$link")" == "$target" ] && return 0
    elif [ -e "$link" ]; then
        echo "caprello-editors: $link exists and is not ours; left alone" >&2
        return 1
    fi
    caprello_make_folders "$(dirname -- "$link")" && ln -sfn -- "$target" "$link"
}

# caprello_is_link_to LINK TARGET: is LINK a symbolic link to TARGET?
caprello_is_link_to() {
    [ -L "$1" ] && [ "$(readlink -- "$1")" == "$2" ]
}

# caprello_remove_link LINK: removes LINK if it is a symbolic link (never anything else),
# then the folders left empty.
caprello_remove_link() {
    if [ -L "$1" ]; then
        caprello_remove_file "$1"
    elif [ -e "$1" ]; then
        echo "caprello-editors: $1 is not ours; left alone" >&2
    fi
    return 0
}

# --- Marked blocks in a user's settings file ------------------------------------------
# Our lines in a file that also holds the user's own go between a BEGIN and an END line
# (whole lines, written by the caller in the file's comment syntax). The user's lines are
# never changed: a new block goes after them when the file ends with a line separator, and
# before them when it does not (so no separator has to be added to the user's last line); a
# changed block is replaced where it stands; removing the block gives back the file byte
# for byte.

# _caprello_split_block TEXT BEGIN END BEFORE AFTER: the text before our block and after it
# into the variables BEFORE and AFTER; fails when TEXT holds no complete block.
_caprello_split_block() {
    local -n _caprello_before=$4 _caprello_after=$5
    local _text=$'\n'$1 _begin=$'\n'$2$'\n' _end=$'\n'$3$'\n'
    [[ $_text == *"$_begin"* ]] || return 1
    local _head=${_text%%"$_begin"*} _tail=$'\n'${_text#*"$_begin"}
    [[ $_tail == *"$_end"* ]] || return 1
    [ -n "$_head" ] && _head=${_head#$'\n'}$'\n'
    _caprello_before=$_head
    _caprello_after=${_tail#*"$_end"}
}

# _caprello_update_settings FILE OLD NEW: writes NEW into FILE in place (keeping its mode and
# any symbolic link) when it differs from OLD; a file left empty is removed.
_caprello_update_settings() {
    [ "$2" == "$3" ] && return 0
    if [ -z "$3" ]; then
        caprello_remove_file "$1"
    else
        caprello_make_folders "$(dirname -- "$1")" && printf '%s' "$3" > "$1"
    fi
}

# caprello_block_add FILE BEGIN END: puts standard input (whole lines) between BEGIN and END
# in FILE, replacing an earlier block of ours; nothing is written when it is already there.
caprello_block_add() {
    local file=$1 begin=$2 end=$3 body old before after new
    body=$(cat && printf x) || return 1
    body=${body%x}
    [ -z "$body" ] || [ "${body: -1}" == $'\n' ] || body+=$'\n'
    caprello_read_file "$file" old || return 1
    local block=$begin$'\n'$body$end$'\n'
    if _caprello_split_block "$old" "$begin" "$end" before after; then
        new=$before$block$after
    elif [ -z "$old" ] || [ "${old: -1}" == $'\n' ]; then
        new=$old$block
    else
        new=$block$old
    fi
    _caprello_update_settings "$file" "$old" "$new"
}

# caprello_block_remove FILE BEGIN END: takes our block out of FILE, if it is there.
caprello_block_remove() {
    local file=$1 old before after
    caprello_read_file "$file" old || return 1
    _caprello_split_block "$old" "$2" "$3" before after || return 0
    _caprello_update_settings "$file" "$old" "$before$after"
}

# caprello_block_present FILE BEGIN END: does FILE hold our block?
caprello_block_present() {
    local old before after
    caprello_read_file "$1" old || return 1
    _caprello_split_block "$old" "$2" "$3" before after
}

# --- The form of the snippets -------------------------------------------------------
# caprello-editors install sets CAPRELLO_EDITORS_OUTPUT to the form the menus it installs are
# to write: classic (without an option), modern (--modern) or modern-shared
# (--shared-script). A piece's entries pass the main program the option of that form before
# the command word (never to EDIT, which keeps the form of the snippet it edits), and the
# piece defines NAME_form, which prints the form its installed entries write.

# caprello_output_option [FORM]: the main program's option for FORM (by default the one being
# installed): --modern, --shared-script, or nothing for the classic form.
caprello_output_option() {
    case ${1:-${CAPRELLO_EDITORS_OUTPUT:-classic}} in
        modern) printf '%s' --modern ;;
        modern-shared) printf '%s' --shared-script ;;
    esac
}

# caprello_output_of TEXT: the form whose option the installed entry TEXT passes (an option
# stands alone, between blanks, quotes or the ends of the text).
caprello_output_of() {
    local bounds=$'[][ \t\n\'"=,(]'
    if [[ " $1 " =~ $bounds--shared-script$bounds ]]; then
        echo modern-shared
    elif [[ " $1 " =~ $bounds--modern$bounds ]]; then
        echo modern
    else
        echo classic
    fi
}

# caprello_form_text FORM: how a status line names FORM.
caprello_form_text() {
    case $1 in
        modern) printf '%s' "modern form" ;;
        modern-shared) printf '%s' "modern form, shared script" ;;
        *) printf '%s' "classic form" ;;
    esac
}

# caprello_print_status NAME FOUND INSTALLED [ARG...]: prints NAME's status line: "NAME:
# installed" when the command INSTALLED ARG... succeeds (followed by ", FORM form" when the
# piece tells the form its entries write, NAME_form), else "NAME: not installed", or
# "NAME: editor not found" when the command FOUND fails and nothing of ours is there.
caprello_print_status() {
    local name=$1 found=$2
    shift 2
    if "$@"; then
        if declare -F "${name}_form" >/dev/null; then
            echo "$name: installed, $(caprello_form_text "$("${name}_form")")"
        else
            echo "$name: installed"
        fi
    elif "$found"; then
        echo "$name: not installed"
    else
        echo "$name: editor not found"
    fi
}

# caprello_commands: the command list, one "WORD<TAB>LABEL" line each, comments left out.
caprello_commands() {
    grep -v -e '^#' -e '^[[:space:]]*$' -- "$CAPRELLO_EDITORS_DIR/commands.tsv"
}

# --- Vim and Neovim: the form in a package of its own ----------------------------------
# The plugin folder is the program's, linked, the same for every user; the form a user's menu
# writes is g:caprello_output, set by a one-line plugin in a package beside the link.

# caprello_vim_form_file PACK: the form's plugin in the pack folder PACK.
caprello_vim_form_file() {
    printf '%s' "$1/start/caprello-form/plugin/caprello_form.vim"
}

# caprello_vim_form_install PACK: the form being installed: the classic form needs no file.
caprello_vim_form_install() {
    local file
    file=$(caprello_vim_form_file "$1")
    if [ "${CAPRELLO_EDITORS_OUTPUT:-classic}" == classic ]; then
        caprello_remove_file "$file"
    else
        printf '%s\n' "\" caprello-editors install: the form of the snippets the Caprello menu writes." \
            "let g:caprello_output = '$CAPRELLO_EDITORS_OUTPUT'" | caprello_write_file "$file"
    fi
}

# caprello_vim_form PACK: the form the installed menu writes.
caprello_vim_form() {
    local text
    caprello_read_file "$(caprello_vim_form_file "$1")" text
    case $text in
        *"'modern-shared'"*) echo modern-shared ;;
        *"'modern'"*) echo modern ;;
        *) echo classic ;;
    esac
}
