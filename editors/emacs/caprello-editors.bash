# Emacs: caprello.el installed as a package with package-install-file.

emacs_found() {
    command -v emacs >/dev/null 2>&1
}

# Runs Emacs in batch mode on the package system, without the user's init file.
emacs_batch() {
    emacs -Q --batch --eval "(progn (require 'package) (package-initialize t) $1)" 2>/dev/null
}

# The caprello.el this program folder installs: the program's path filled in.
emacs_package_text() {
    local text
    caprello_read_file "$CAPRELLO_EDITORS_DIR/emacs/caprello.el" text || return 1
    local program=${CAPRELLO//\\/\\\\}
    program=${program//\"/\\\"}
    caprello_substitute "$text" CAPRELLO "$program"
}

# The installed caprello.el, or nothing.
emacs_installed_file() {
    emacs_batch "(let ((desc (cadr (assq 'caprello package-alist))))
                   (when desc (princ (expand-file-name \"caprello.el\" (package-desc-dir desc)))))"
}

emacs_install() {
    local installed wanted current
    wanted=$(emacs_package_text && printf x) || return 1
    wanted=${wanted%x}
    installed=$(emacs_installed_file)
    if [ -n "$installed" ]; then
        caprello_read_file "$installed" current || return 1
        [ "$current" == "$wanted" ] && return 0
        emacs_remove || return 1
    fi
    # The folders Emacs makes for the package are ours to take away again.
    local folder missing
    missing=$(while IFS= read -r folder; do
        [ -n "$folder" ] && caprello_missing_folders "$folder"
    done <<< "$(emacs_folders)")
    folder=$(mktemp -d) || return 1
    printf '%s' "$wanted" > "$folder/caprello.el"
    # Marking the package as selected beforehand keeps Emacs from saving that choice into
    # the user's init file.
    emacs_batch "(let ((package-selected-packages '(caprello)))
                   (package-install-file \"$folder/caprello.el\"))" >/dev/null
    local status=$?
    rm -rf -- "$folder"
    printf '%s\n' "$missing" | caprello_record_folders
    return $status
}

# emacs_folders: the package folder and the folder of natively compiled files, one a line.
emacs_folders() {
    emacs_batch "(progn (princ (expand-file-name package-user-dir))
                        (when (boundp 'native-comp-eln-load-path)
                          (princ (concat \"\\n\" (expand-file-name (car native-comp-eln-load-path))))))"
}

emacs_remove() {
    # Deleting a package looks for its natively compiled files, which makes Emacs's cache
    # folder: the folders it makes are ours too. The folders left empty go.
    local folders folder missing
    folders=$(emacs_folders) || return 1
    missing=$(while IFS= read -r folder; do
        [ -n "$folder" ] && caprello_missing_folders "$folder"
    done <<< "$folders")
    emacs_batch "(let ((desc (cadr (assq 'caprello package-alist))))
                   (when desc (package-delete desc t t)))" || return 1
    printf '%s\n' "$missing" | caprello_record_folders
    while IFS= read -r folder; do
        [ -n "$folder" ] && caprello_prune_folders "$folder"
    done <<< "$folders"
    return 0
}

emacs_installed() {
    [ -n "$(emacs_installed_file)" ]
}

emacs_status() {
    caprello_print_status emacs emacs_found emacs_installed
}
