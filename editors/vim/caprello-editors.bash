# Vim: the plugin folder linked into ~/.vim/pack, so Vim loads it at start-up.

vim_pack_link() {
    printf '%s' "$HOME/.vim/pack/caprello/start/caprello"
}

vim_found() {
    command -v vim >/dev/null 2>&1 || command -v gvim >/dev/null 2>&1
}

vim_install() {
    caprello_link "$(vim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim"
}

vim_remove() {
    caprello_remove_link "$(vim_pack_link)"
}

vim_status() {
    caprello_print_status vim vim_found caprello_is_link_to "$(vim_pack_link)" "$CAPRELLO_EDITORS_DIR/vim"
}
