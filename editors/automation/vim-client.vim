" Hands a text to a running Vim, which inserts it at its cursor with the Caprello plugin's
" caprello#put. Reads the text from $CAPRELLO_TEXT_FILE and the server names to try from
" $CAPRELLO_SERVERS (one a line, the first that answers is used); writes the editor's
" reply, or the error, to $CAPRELLO_REPLY_FILE. Exit status 0: the editor answered.
" (Neovim has a client of its own, nvim-client.lua.)

let s:lines = readfile($CAPRELLO_TEXT_FILE, 'b')
let s:error = 'Vim: no running Vim found'
for s:server in split($CAPRELLO_SERVERS, "\n")
  try
    let s:reply = remote_expr(s:server, 'caprello#put(' . string(s:lines) . ')')
    call writefile([s:reply], $CAPRELLO_REPLY_FILE)
    qall!
  catch
    " Said as the user meets it: the editor, its address and the reason, without Vim's
    " own prefixes.
    let s:error = 'Vim at ' . s:server . ': '
          \ . substitute(v:exception, '^Vim\%((\a\+)\)\=:\%(connection failed: \)\=', '', '')
    if s:error =~# 'E117'
      let s:error .= ' (is the Caprello plugin installed in it? caprello-editors install)'
    endif
  endtry
endfor
call writefile([s:error], $CAPRELLO_REPLY_FILE)
cquit!
