" Caprello for Vim and Neovim: running the program and putting its output in the buffer.

let s:file = resolve(expand('<sfile>:p'))

" The program folder this plugin belongs to (the plugin lives in its editors/vim/).
function! caprello#program_folder() abort
  return fnamemodify(s:file, ':h:h:h:h')
endfunction

" The commands offered, as [word, menu label] pairs, from the program's command list.
function! caprello#commands() abort
  let file = caprello#program_folder() . '/editors/commands.tsv'
  if !filereadable(file)
    return []
  endif
  let commands = []
  for line in readfile(file)
    if line =~# '^#' || line !~# "\t"
      continue
    endif
    call add(commands, split(line, "\t", 1)[0:1])
  endfor
  return commands
endfunction

function! caprello#complete(lead, line, pos) abort
  return filter(map(caprello#commands(), 'v:val[0]'), 'stridx(tolower(v:val), tolower(a:lead)) == 0')
endfunction

" Jobs still running; a status line or a script can watch it.
let g:caprello_running = get(g:, 'caprello_running', 0)

function! s:Error(message) abort
  echohl ErrorMsg
  echomsg 'Caprello: ' . a:message
  echohl None
endfunction

" Runs argv with input on standard input (v:null: none) and, when it has ended, calls
" Done(status, output, errors). The editor stays usable meanwhile.
function! s:Start(argv, input, Done) abort
  let ctx = {'out': [], 'err': [], 'status': -1, 'closed': 0, 'Done': a:Done}
  let g:caprello_running += 1
  if has('nvim')
    let ctx.closed = 1
    try
      let id = jobstart(a:argv, {
            \ 'stdout_buffered': v:true, 'stderr_buffered': v:true,
            \ 'on_stdout': {j, data, e -> extend(ctx, {'out': [join(data, "\n")]})},
            \ 'on_stderr': {j, data, e -> extend(ctx, {'err': [join(data, "\n")]})},
            \ 'on_exit': {j, status, e -> s:Exited(ctx, status)}})
    catch
      let id = 0
    endtry
    if id <= 0
      let g:caprello_running -= 1
      call s:Error('cannot run ' . a:argv[0])
      return
    endif
    " A program that has ended already (it read nothing) is reported when its exit arrives.
    try
      if a:input isnot v:null
        call chansend(id, a:input)
      endif
      call chanclose(id, 'stdin')
    catch
    endtry
  else
    let job = job_start(a:argv, {
          \ 'in_io': a:input is v:null ? 'null' : 'pipe',
          \ 'out_mode': 'raw', 'err_mode': 'raw',
          \ 'out_cb': {ch, msg -> add(ctx.out, msg)},
          \ 'err_cb': {ch, msg -> add(ctx.err, msg)},
          \ 'close_cb': {ch -> s:Closed(ctx)},
          \ 'exit_cb': {j, status -> s:Exited(ctx, status)}})
    if job_status(job) ==# 'fail'
      let g:caprello_running -= 1
      call s:Error('cannot run ' . a:argv[0])
      return
    endif
    if a:input isnot v:null
      let channel = job_getchannel(job)
      try
        call ch_sendraw(channel, a:input)
        call ch_close_in(channel)
      catch
      endtry
    endif
  endif
endfunction

function! s:Closed(ctx) abort
  let a:ctx.closed = 1
  call s:Finish(a:ctx)
endfunction

function! s:Exited(ctx, status) abort
  let a:ctx.status = a:status
  call s:Finish(a:ctx)
endfunction

" Once the output is all read and the program has ended.
function! s:Finish(ctx) abort
  if !a:ctx.closed || a:ctx.status < 0
    return
  endif
  let g:caprello_running -= 1
  let errors = substitute(join(a:ctx.err, ''), '\n\+$', '', '')
  if a:ctx.status != 0
    call s:Error(errors !=# '' ? errors : 'the program ended with status ' . a:ctx.status)
    return
  endif
  call a:ctx.Done(join(a:ctx.out, ''))
endfunction

" Inserts text (lines separated by line feeds) into buffer buf before byte column col of line
" lnum, as if typed there. Returns 1 when inserted.
function! s:Insert(buf, lnum, col, text) abort
  if !bufloaded(a:buf)
    call s:Error('the buffer is gone; nothing inserted')
    return 0
  endif
  if !getbufvar(a:buf, '&modifiable')
    call s:Error('the buffer cannot be changed; nothing inserted')
    return 0
  endif
  let last = len(getbufline(a:buf, 1, '$'))
  let lnum = min([a:lnum, last])
  let old = get(getbufline(a:buf, lnum), 0, '')
  let before = strpart(old, 0, a:col - 1)
  let after = strpart(old, a:col - 1)
  let lines = split(a:text, "\n", 1)
  let lines[0] = before . lines[0]
  let endcol = len(lines[-1]) + 1
  let lines[-1] .= after
  call setbufline(a:buf, lnum, lines[0])
  if len(lines) > 1
    call appendbufline(a:buf, lnum, lines[1:])
  endif
  if bufnr('%') == a:buf
    call cursor(lnum + len(lines) - 1, endcol)
  endif
  return 1
endfunction

" :Caprello {word}: the snippet goes where the cursor is now.
function! caprello#run(word) abort
  let buf = bufnr('%')
  let [lnum, col] = [line('.'), col('.')]
  call s:Start([g:caprello_program, a:word], v:null,
        \ {text -> text ==# '' ? 0 : s:Insert(buf, lnum, col, text)})
endfunction

" Replaces lines first..last of buffer buf with text (whole lines).
function! s:ReplaceLines(buf, first, last, text) abort
  if a:text ==# '' || !bufloaded(a:buf)
    return
  endif
  let lines = split(a:text, "\n", 1)
  if len(lines) > 1 && lines[-1] ==# ''
    call remove(lines, -1)
  endif
  if lines ==# getbufline(a:buf, a:first, a:last)
    return
  endif
  if !getbufvar(a:buf, '&modifiable')
    call s:Error('the buffer cannot be changed; nothing replaced')
    return
  endif
  let n = a:last - a:first + 1
  call setbufline(a:buf, a:first, lines[: min([n, len(lines)]) - 1])
  if len(lines) > n
    call appendbufline(a:buf, a:last, lines[n :])
  elseif len(lines) < n
    call deletebufline(a:buf, a:first + len(lines), a:last)
  endif
endfunction

" :'<,'>CaprelloEdit: the lines go through the program's EDIT command.
function! caprello#edit(first, last) abort
  let buf = bufnr('%')
  let input = join(getline(a:first, a:last), "\n") . "\n"
  call s:Start([g:caprello_program, 'EDIT'], input,
        \ {text -> s:ReplaceLines(buf, a:first, a:last, text)})
endfunction

" Puts lines (a list, joined with line breaks) at the cursor of the current buffer, as if
" typed there. Returns 1 when inserted, 0 when not. Used by the automation servers.
function! caprello#put(lines) abort
  let inserted = s:Insert(bufnr('%'), line('.'), col('.'), join(a:lines, "\n"))
  redraw
  return inserted
endfunction
