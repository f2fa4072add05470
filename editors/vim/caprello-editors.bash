# Vim: the plugin folder linked into ~/.vim/pack, so Vim loads it at start-up; its help
# (:help caprello) gets its tags in the program folder.

# What a user who does not know the command is told once it is installed.
caprello_vim_hint=' (:Caprello WORD, Tab completes; no key is mapped: :help caprello-mapping suggests nnoremap <Leader>c :Caprello<Space>)'

vim_pack_link() {
    printf '%s' "$HOME/.vim/pack/caprello/start/caprello"
}

vim_form() {
    caprello_vim_form "$HOME/.vim/pack/caprello"
}

vim_found() {
    command -v vim >/dev/null 2>&1 || command -v gvim >/dev/null 2>&1
}

# caprello_vim_helptags EDITOR: makes the tags of the plugin's help with Vim or Neovim. The
# program folder may be one the user cannot write (installed for everyone with its tags):
# a failure is no error.
caprello_vim_helptags() {
    local doc=$CAPRELLO_EDITORS_DIR/vim/doc
    [ -f "$doc/tags" ] && [ "$doc/tags" -nt "$doc/caprello.txt" ] && return 0
    [ -w "$doc" ] || return 0
    # Run in the folder, whose name Vim never sees: helptags reads its argument as a command
    # line (a "|" starts another command) and then as a pattern of file names.
    (cd -- "$doc" && "$1" -u NONE -i NONE -n -es -c 'helptags .' -c 'qall!' </dev/null >/dev/null 2>&1)
    return 0
}

# caprello_vim_forget_helptags: the tags go once neither Vim nor Neovim has the plugin.
caprello_vim_forget_helptags() {
    [ -L "$HOME/.vim/pack/caprello/start/caprello" ] && return 0
    [ -L "$XDG_DATA_HOME/nvim/site/pack/caprello/start/caprello" ] && return 0
    [ -w "$CAPRELLO_EDITORS_DIR/vim/doc" ] && rm -f -- "$CAPRELLO_EDITORS_DIR/vim/doc/tags"
    return 0
}

vim_install() {
    caprello_link "$(vim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim" || return 1
    caprello_vim_form_install "$HOME/.vim/pack/caprello" || return 1
    caprello_vim_helptags "$(command -v vim || command -v gvim)"
}

vim_remove() {
    caprello_remove_file "$(caprello_vim_form_file "$HOME/.vim/pack/caprello")" || return 1
    caprello_remove_link "$(vim_pack_link)"
    caprello_vim_forget_helptags
}

vim_status() {
    local line
    line=$(caprello_print_status vim vim_found caprello_is_link_to "$(vim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim")
    [[ $line == "vim: installed"* ]] && line+=$caprello_vim_hint
    echo "$line"
}
