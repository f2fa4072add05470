# Emacs: caprello.el as a package of its own kept in Caprello's data folder, linked into the
# user's package folder.
#
# package.el counts a package whose files lie outside its package folder (package-user-dir)
# as external, like a package the system installs: Emacs activates it at start-up like any
# other, but M-x package-autoremove leaves it alone whatever the user keeps in
# package-selected-packages, so nothing has to be written into the user's own init or custom
# file to keep Caprello. M-x package-delete does not take it away either (Emacs 28 stops with
# "Not a directory" and leaves it as it was): remove here does.

emacs_found() {
    command -v emacs >/dev/null 2>&1
}

# Runs Emacs in batch mode on the package system, without the user's init file.
emacs_batch() {
    emacs -Q --batch --eval "(progn (require 'package) (package-initialize t) $1)" 2>/dev/null
}

# emacs_lisp_string TEXT: TEXT as an Emacs Lisp string.
emacs_lisp_string() {
    local text=${1//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}

# Where our package folders are kept.
emacs_package_home() {
    printf '%s' "$XDG_DATA_HOME/caprello/emacs"
}

# The files of our package folder.
emacs_package_files=(caprello.el caprello-autoloads.el caprello-pkg.el)

# The caprello.el this program folder installs: the program's path filled in.
emacs_package_text() {
    local text
    caprello_read_file "$CAPRELLO_EDITORS_DIR/emacs/caprello.el" text || return 1
    local program=${CAPRELLO//\\/\\\\}
    program=${program//\"/\\\"}
    caprello_substitute "$text" CAPRELLO "$program" CAPRELLO_OUTPUT "${CAPRELLO_EDITORS_OUTPUT:-classic}"
}

# emacs_make_package FOLDER: writes the package into the empty FOLDER (caprello.el, its
# autoloads and its description, as package.el makes them) and prints its folder name,
# caprello-VERSION.
emacs_make_package() {
    local folder=$1
    emacs_package_text > "$folder/caprello.el" || return 1
    emacs_batch "(let* ((dir (file-name-as-directory $(emacs_lisp_string "$folder")))
                        (desc (with-temp-buffer
                                (insert-file-contents (expand-file-name \"caprello.el\" dir))
                                (package-buffer-info))))
                   (package-generate-autoloads \"caprello\" dir)
                   (package-generate-description-file desc (expand-file-name \"caprello-pkg.el\" dir))
                   (princ (package-desc-full-name desc)))"
}

# emacs_installed_folders: the folder of each caprello package Emacs finds, one a line.
emacs_installed_folders() {
    emacs_batch "(dolist (desc (cdr (assq 'caprello package-alist)))
                   (princ (concat (directory-file-name (package-desc-dir desc)) \"\\n\")))"
}

# emacs_folders: the package folder and the folder of natively compiled files, one a line.
emacs_folders() {
    emacs_batch "(progn (princ (expand-file-name package-user-dir))
                        (when (boundp 'native-comp-eln-load-path)
                          (princ (concat \"\\n\" (expand-file-name (car native-comp-eln-load-path))))))"
}

emacs_install() {
    local folders user_dir home staging name status
    folders=$(emacs_folders) || return 1
    user_dir=${folders%%$'\n'*}
    home=$(emacs_package_home)
    staging=$(mktemp -d) || return 1
    name=$(emacs_make_package "$staging")
    status=$?
    if [ $status -eq 0 ] && [ -n "$name" ]; then
        local link=$user_dir/$name target=$home/$name installed
        # Anything else of ours that Emacs finds goes first: a package installed with
        # package-install-file by earlier versions, or another version.
        installed=$(emacs_installed_folders)
        if [ -n "$installed" ] && { [ "$installed" != "$link" ] || ! caprello_is_link_to "$link" "$target"; }; then
            emacs_remove || status=1
        fi
        local file
        for file in "${emacs_package_files[@]}"; do
            [ $status -eq 0 ] || break
            caprello_copy_file "$staging/$file" "$target/$file" || status=1
        done
        [ $status -eq 0 ] && { caprello_link "$link" "$target" || status=1; }
    else
        status=1
    fi
    rm -rf -- "$staging"
    return $status
}

emacs_remove() {
    local folders folder user_dir home missing entry
    folders=$(emacs_folders) || return 1
    user_dir=${folders%%$'\n'*}
    home=$(emacs_package_home)
    # Our links in the package folder, then the package folders they lead to.
    for entry in "$user_dir"/caprello-*; do
        [ -L "$entry" ] && [[ $(readlink -- "$entry") == "$home"/* ]] && caprello_remove_link "$entry"
    done
    for entry in "$home"/caprello-*/; do
        [ -d "$entry" ] || continue
        for folder in "${emacs_package_files[@]}"; do
            caprello_remove_file "$entry$folder" || return 1
        done
    done
    # A package installed with package-install-file: package.el deletes it. Deleting looks for
    # its natively compiled files, which makes Emacs's cache folder: the folders it makes are
    # ours too. The folders left empty go.
    missing=$(while IFS= read -r folder; do
        [ -n "$folder" ] && caprello_missing_folders "$folder"
    done <<< "$folders")
    emacs_batch "(dolist (desc (cdr (assq 'caprello package-alist)))
                   (unless (file-symlink-p (directory-file-name (package-desc-dir desc)))
                     (package-delete desc t t)))" || return 1
    printf '%s\n' "$missing" | caprello_record_folders
    while IFS= read -r folder; do
        [ -n "$folder" ] && caprello_prune_folders "$folder"
    done <<< "$folders"
    return 0
}

# The form the installed package writes.
emacs_form() {
    local file text
    for file in "$(emacs_package_home)"/caprello-*/caprello.el; do
        caprello_read_file "$file" text || continue
        case $text in
            *'caprello--installed-output "modern-shared"'*) echo modern-shared && return ;;
            *'caprello--installed-output "modern"'*) echo modern && return ;;
        esac
    done
    echo classic
}

emacs_installed() {
    [ -n "$(emacs_installed_folders)" ]
}

emacs_status() {
    caprello_print_status emacs emacs_found emacs_installed
}
