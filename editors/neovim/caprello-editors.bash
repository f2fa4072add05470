# Neovim: the Vim plugin folder linked into Neovim's site pack folder.

neovim_pack_link() {
    printf '%s' "$XDG_DATA_HOME/nvim/site/pack/caprello/start/caprello"
}

neovim_found() {
    command -v nvim >/dev/null 2>&1
}

neovim_install() {
    caprello_link "$(neovim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim"
}

neovim_remove() {
    caprello_remove_link "$(neovim_pack_link)"
}

neovim_status() {
    caprello_print_status neovim neovim_found caprello_is_link_to "$(neovim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim"
}
