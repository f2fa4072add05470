# Bluefish: one Tools › Commands entry per command ("Caprello: Last Modified", …), whose
# output goes in at the cursor, and the filter Tools › Filters › "Caprello: Edit Selected
# Snippet", which replaces the selection with what the EDIT word makes of it. Bluefish takes
# the output as it is, so the entries run it through caprello-output, which reads the
# document to find its line separators.
#
# Our lines go into ~/.bluefish/rcfile-2.0 beside the user's. Bluefish shows its stock
# commands only while the file names none, or when the file comes from an older version; so
# a file we create says it comes from an older version, and Bluefish adds its stock commands
# and filters to ours when it reads it. Bluefish keeps the file in memory and writes it back
# when its preferences are saved: install and remove while it is closed.

bluefish_found() {
    command -v bluefish >/dev/null 2>&1
}

bluefish_rc() {
    printf '%s' "$HOME/.bluefish/rcfile-2.0"
}

# The first line of a settings file we create.
bluefish_old_version='config_version: 2.0.0'

# bluefish_escape TEXT: TEXT as one field of an rcfile list entry.
bluefish_escape() {
    local text=${1//\\/\\\\}
    printf '%s' "${text//:/\\:}"
}

# bluefish_command WORD: the command line of an entry (its field, escaped), with the option
# of the form being installed before a command's word.
bluefish_command() {
    local helper=${CAPRELLO_EDITORS_DIR//\'/\'\\\'\'}/caprello-output
    local program=${CAPRELLO//\'/\'\\\'\'} option=
    [ "$1" != EDIT ] && option=$(caprello_output_option)
    bluefish_escape "|'$helper' --eol-of-input '$program' ${option:+$option }$1|"
}

# bluefish_lines_of FORM: our lines for the entries that write FORM.
bluefish_lines_of() {
    CAPRELLO_EDITORS_OUTPUT=$1 bluefish_lines
}

# Every form a menu of ours may write.
bluefish_forms=(classic modern modern-shared)

# bluefish_lines: our lines. Bluefish lists a file's entries in the opposite order, after its
# stock ones, so the commands go in from last to first.
bluefish_lines() {
    local word label
    while IFS=$'\t' read -r word label; do
        printf 'external_command: 3:%s:%s:0:\n' "$(bluefish_escape "Caprello: $label")" "$(bluefish_command "$word")"
    done < <(caprello_commands) | tac
    printf 'external_filter: 3:%s:%s:\n' "$(bluefish_escape 'Caprello: Edit Selected Snippet')" "$(bluefish_command EDIT)"
}

bluefish_running() {
    pgrep -u "$(id -u)" -x bluefish >/dev/null 2>&1
}

bluefish_install() {
    local file old ours='' line
    # The entries of another form go first.
    [ "$(bluefish_form)" == "${CAPRELLO_EDITORS_OUTPUT:-classic}" ] || bluefish_remove || return 1
    file=$(bluefish_rc)
    caprello_read_file "$file" old || return 1
    while IFS= read -r line; do
        grep -qxF -- "$line" <<<"$old" || ours+=$line$'\n'
    done < <(bluefish_lines)
    [ -n "$ours" ] || return 0
    if [ ! -e "$file" ]; then
        printf '%s\n%s' "$bluefish_old_version" "$ours" | caprello_write_file "$file" || return 1
    elif [ -z "$old" ] || [ "${old: -1}" == $'\n' ]; then
        printf '%s' "$ours" >> "$file" || return 1
    else
        # Before the user's lines, so that their last line keeps ending as it does.
        printf '%s%s' "$ours" "$old" > "$file" || return 1
    fi
    bluefish_running && echo "bluefish: restart Bluefish to see the Caprello commands" >&2
    return 0
}

bluefish_remove() {
    local file old ours rest line separator new= form
    file=$(bluefish_rc)
    [ -f "$file" ] || return 0
    caprello_read_file "$file" old || return 1
    ours=$(for form in "${bluefish_forms[@]}"; do bluefish_lines_of "$form"; done)
    rest=$old
    while [ -n "$rest" ]; do
        if [[ $rest == *$'\n'* ]]; then
            line=${rest%%$'\n'*} separator=$'\n' rest=${rest#*$'\n'}
        else
            line=$rest separator='' rest=''
        fi
        grep -qxF -- "$line" <<<"$ours" || new+=$line$separator
    done
    [ "$new" == "$old" ] && return 0
    if [ "$new" == "$bluefish_old_version"$'\n' ]; then
        caprello_remove_file "$file"
    else
        printf '%s' "$new" > "$file"
    fi
}

# bluefish_installed_as FORM: does the settings file hold every entry that writes FORM?
bluefish_installed_as() {
    local file line
    file=$(bluefish_rc)
    [ -f "$file" ] || return 1
    while IFS= read -r line; do
        grep -qxF -- "$line" "$file" || return 1
    done < <(bluefish_lines_of "$1")
}

bluefish_installed() {
    [ -n "$(bluefish_form "")" ]
}

# bluefish_form [CLASSIC]: the form the installed entries write (CLASSIC, by default
# "classic", when none is installed).
bluefish_form() {
    local form
    for form in "${bluefish_forms[@]}"; do
        bluefish_installed_as "$form" && echo "$form" && return 0
    done
    printf '%s' "${1-classic}"
    [ -n "${1-classic}" ] && echo
    return 0
}

bluefish_status() {
    caprello_print_status bluefish bluefish_found bluefish_installed
}
