# Neovim: the Vim plugin folder linked into Neovim's site pack folder; its help (:help
# caprello) gets its tags in the program folder (see the Vim piece).

neovim_hint=' (:Caprello WORD, Tab completes; no key is mapped: :help caprello-mapping suggests nnoremap <Leader>c :Caprello<Space>)'

neovim_pack_link() {
    printf '%s' "$XDG_DATA_HOME/nvim/site/pack/caprello/start/caprello"
}

neovim_form() {
    caprello_vim_form "$XDG_DATA_HOME/nvim/site/pack/caprello"
}

neovim_found() {
    command -v nvim >/dev/null 2>&1
}

neovim_install() {
    caprello_link "$(neovim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim" || return 1
    caprello_vim_form_install "$XDG_DATA_HOME/nvim/site/pack/caprello" || return 1
    declare -F caprello_vim_helptags >/dev/null && caprello_vim_helptags nvim
    return 0
}

neovim_remove() {
    caprello_remove_file "$(caprello_vim_form_file "$XDG_DATA_HOME/nvim/site/pack/caprello")" || return 1
    caprello_remove_link "$(neovim_pack_link)"
    declare -F caprello_vim_forget_helptags >/dev/null && caprello_vim_forget_helptags
    return 0
}

neovim_status() {
    local line
    line=$(caprello_print_status neovim neovim_found caprello_is_link_to "$(neovim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim")
    [[ $line == "neovim: installed"* ]] && line+=$neovim_hint
    echo "$line"
}
