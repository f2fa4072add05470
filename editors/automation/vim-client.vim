" Hands a text to a running Vim or Neovim, which inserts it at its cursor with the Caprello
" plugin's caprello#put. Reads the text from $CAPRELLO_TEXT_FILE and the addresses to try
" from $CAPRELLO_SERVERS (one a line, the first that answers is used); writes the editor's
" reply, or the error, to $CAPRELLO_REPLY_FILE. Exit status 0: the editor answered.

let s:lines = readfile($CAPRELLO_TEXT_FILE, 'b')
let s:editor = has('nvim') ? 'Neovim' : 'Vim'
let s:error = s:editor . ': no running ' . s:editor . ' found'
for s:server in split($CAPRELLO_SERVERS, "\n")
  try
    if has('nvim')
      let s:channel = sockconnect(s:server =~# ':\d\+$' ? 'tcp' : 'pipe', s:server, {'rpc': v:true})
      let s:reply = rpcrequest(s:channel, 'nvim_call_function', 'caprello#put', [s:lines])
    else
      let s:reply = remote_expr(s:server, 'caprello#put(' . string(s:lines) . ')')
    endif
    call writefile([s:reply], $CAPRELLO_REPLY_FILE)
    qall!
  catch
    " Said as the user meets it: the editor, its address and the reason, without Vim's
    " own prefixes.
    let s:error = s:editor . ' at ' . s:server . ': '
          \ . substitute(v:exception, '^Vim\%((\a\+)\)\=:\%(connection failed: \)\=', '', '')
    if s:error =~# 'E117'
      let s:error .= ' (is the Caprello plugin installed in it? caprello-editors install)'
    endif
  endtry
endfor
call writefile([s:error], $CAPRELLO_REPLY_FILE)
cquit!
