# Shared by the FrontPage.Editor.4.0 automation servers of the running editors.
#
# Called as "FrontPage.Editor.4.0 METHOD [ARG...]" with a method's text argument on standard
# input. vtiInsertHTML inserts its text at the caret of the running editor and replies "1"
# on standard output, or "0" when the editor refused the text. Exit status 0: the call was
# made; 1: the editor could not be reached or the method is unknown; 2: wrong use.

caprello_server_name=FrontPage.Editor.4.0

# caprello_serve DELIVER ARG...: answers one call. DELIVER is called with the name of a file
# holding the text (line feeds between lines) and prints the editor's reply.
caprello_serve() {
    local deliver=$1
    shift
    if [ $# -lt 1 ]; then
        echo "Usage: $caprello_server_name METHOD [ARG...] (the text on standard input)" >&2
        return 2
    fi
    if [ "$1" != vtiInsertHTML ]; then
        echo "$caprello_server_name: unknown method: $1" >&2
        return 1
    fi
    if [ $# -ne 1 ]; then
        echo "$caprello_server_name: vtiInsertHTML takes its text on standard input only" >&2
        return 2
    fi
    local text
    text=$(cat && printf x) || return 1
    text=${text%x}
    text=${text//$'\r\n'/$'\n'}
    text=${text//$'\r'/$'\n'}

    local folder status reply
    folder=$(mktemp -d) || return 1
    printf '%s' "$text" > "$folder/text"
    "$deliver" "$folder/text" > "$folder/reply"
    status=$?
    reply=$(cat -- "$folder/reply")
    rm -rf -- "$folder"
    [ $status -eq 0 ] || return 1
    # The editor's answer, a number: non-zero when the text went in.
    case $reply in
        0 | '') echo 0 ;;
        *) echo 1 ;;
    esac
}

# caprello_vim_client CLIENT EDITOR_COMMAND... : runs the given headless Vim or Neovim with
# the client script CLIENT (a file of the automation folder); CAPRELLO_SERVERS (one address
# a line) and CAPRELLO_TEXT_FILE set.
caprello_vim_client() {
    local client=$caprello_automation_dir/$1 folder reply status
    shift
    folder=$(mktemp -d) || return 1
    CAPRELLO_REPLY_FILE=$folder/reply "$@" -S "$client" </dev/null >/dev/null
    status=$?
    [ $status -eq 0 ] && cat -- "$folder/reply"
    [ $status -ne 0 ] && [ -s "$folder/reply" ] && cat -- "$folder/reply" >&2
    rm -rf -- "$folder"
    return $status
}
