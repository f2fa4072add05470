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

" Runs argv with input on standard input (v:null: none) and, when it has ended well, calls
" Done(output); a failure is reported instead. Finally() is called after either, and when the
" program cannot start. The editor stays usable meanwhile.
function! s:Start(argv, input, Done, Finally) abort
  let ctx = {'out': [], 'err': [], 'status': -1, 'closed': 0, 'Done': a:Done, 'Finally': a:Finally}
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
      call a:Finally()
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
      call a:Finally()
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
  try
    if a:ctx.status != 0
      call s:Error(errors !=# '' ? errors : 'the program ended with status ' . a:ctx.status)
    else
      call a:ctx.Done(join(a:ctx.out, ''))
    endif
  finally
    call a:ctx.Finally()
  endtry
endfunction

" --- Places that follow the text ---------------------------------------------------------
" A place in a buffer, set when a command starts, moves with the text edited meanwhile (an
" extmark in Neovim, an invisible text property in Vim), so that the result goes where the
" command was given even when lines were added or removed above it.

let s:namespace = has('nvim') ? nvim_create_namespace('caprello') : 0
let s:next_id = get(s:, 'next_id', 0)
if !has('nvim') && empty(prop_type_get('caprello'))
  call prop_type_add('caprello', {})
endif

" Marks byte column col of line lnum (both from 1; col may be just after the line's end).
function! s:PlaceSet(buf, lnum, col) abort
  if has('nvim')
    return nvim_buf_set_extmark(a:buf, s:namespace, a:lnum - 1, a:col - 1, {})
  endif
  let s:next_id += 1
  call prop_add(a:lnum, a:col, {'type': 'caprello', 'id': s:next_id, 'length': 0, 'bufnr': a:buf})
  return s:next_id
endfunction

" Where the place is now, [lnum, col]; [] when its text was deleted.
function! s:PlaceGet(buf, id) abort
  if !bufloaded(a:buf)
    return []
  endif
  if has('nvim')
    let found = nvim_buf_get_extmark_by_id(a:buf, s:namespace, a:id, {})
    return empty(found) ? [] : [found[0] + 1, found[1] + 1]
  endif
  let found = prop_find({'bufnr': a:buf, 'id': a:id, 'type': 'caprello', 'both': 1, 'lnum': 1, 'col': 1})
  return empty(found) ? [] : [found.lnum, found.col]
endfunction

function! s:PlaceDelete(buf, id) abort
  if !bufloaded(a:buf)
    return
  endif
  if has('nvim')
    call nvim_buf_del_extmark(a:buf, s:namespace, a:id)
  else
    call prop_remove({'bufnr': a:buf, 'id': a:id, 'type': 'caprello', 'both': 1, 'all': 1})
  endif
endfunction

" The cursor's byte column for an insertion: in Insert mode (a command given with CTRL-O or
" from the menu) with the cursor after the end of the line, the end of the line, where the
" caret stands; otherwise the cursor character's column, so that the text goes in before it.
function! s:CaretColumn() abort
  let col = col('.')
  if mode(1) =~# '^ni' && col > 0 && col < col('$')
    let char = matchstr(getline('.'), '\%' . col . 'c.')
    " Vim puts the cursor back on the last character for the command and remembers the
    " column it wants in the curswant; a caret after the end wants a column further right.
    if col + len(char) == col('$') && getcurpos()[4] > virtcol('.')
      return col('$')
    endif
  endif
  return col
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

" :Caprello {word}: the snippet goes where the cursor is now, wherever that text has moved
" to by the time the wizard is done.
" The program's option for the form g:caprello_output names ('classic', 'modern' or
" 'modern-shared'; caprello-editors install --modern sets it).
function! s:FormOptions() abort
  let output = get(g:, 'caprello_output', 'classic')
  return output ==# 'modern' ? ['--modern'] : output ==# 'modern-shared' ? ['--shared-script'] : []
endfunction

function! caprello#run(word) abort
  let buf = bufnr('%')
  let place = s:PlaceSet(buf, line('.'), s:CaretColumn())
  call s:Start([g:caprello_program] + s:FormOptions() + [a:word], v:null,
        \ {text -> s:InsertAtPlace(buf, place, text)}, {-> s:PlaceDelete(buf, place)})
endfunction

function! s:InsertAtPlace(buf, place, text) abort
  if a:text ==# ''
    return 0
  endif
  let where = s:PlaceGet(a:buf, a:place)
  if empty(where)
    call s:Error('the line the cursor was on has been deleted; nothing inserted')
    return 0
  endif
  return s:Insert(a:buf, where[0], where[1], a:text)
endfunction

" Replaces the lines between the places start (the first line's start) and end (the last
" line's end) of buffer buf with text (whole lines), when they still hold the lines given,
" old (a list).
function! s:ReplaceLines(buf, start, end, old, text) abort
  if a:text ==# '' || !bufloaded(a:buf)
    return
  endif
  let lines = split(a:text, "\n", 1)
  if len(lines) > 1 && lines[-1] ==# ''
    call remove(lines, -1)
  endif
  if lines ==# a:old
    return
  endif
  let [first, last] = [s:PlaceGet(a:buf, a:start), s:PlaceGet(a:buf, a:end)]
  if empty(first) || empty(last) || first[1] != 1 || getbufline(a:buf, first[0], last[0]) !=# a:old
        \ || last[1] != len(getbufline(a:buf, last[0])[0]) + 1
    call s:Error('the selected lines were changed or deleted while the wizard was open; nothing replaced')
    return
  endif
  if !getbufvar(a:buf, '&modifiable')
    call s:Error('the buffer cannot be changed; nothing replaced')
    return
  endif
  let [first, last] = [first[0], last[0]]
  let n = last - first + 1
  call setbufline(a:buf, first, lines[: min([n, len(lines)]) - 1])
  if len(lines) > n
    call appendbufline(a:buf, last, lines[n :])
  elseif len(lines) < n
    call deletebufline(a:buf, first + len(lines), last)
  endif
endfunction

" :'<,'>CaprelloEdit: the lines go through the program's EDIT command; the result replaces
" them wherever they have moved to by the time the wizard is done.
function! caprello#edit(first, last) abort
  let buf = bufnr('%')
  let old = getline(a:first, a:last)
  let start = s:PlaceSet(buf, a:first, 1)
  let end = s:PlaceSet(buf, a:last, len(old[-1]) + 1)
  call s:Start([g:caprello_program, 'EDIT'], join(old, "\n") . "\n",
        \ {text -> s:ReplaceLines(buf, start, end, old, text)},
        \ {-> s:PlaceDelete(buf, start) + s:PlaceDelete(buf, end)})
endfunction

" Puts lines (a list, joined with line breaks) at the cursor of the current buffer, as if
" typed there. Returns 1 when inserted, 0 when not. Used by the automation servers.
function! caprello#put(lines) abort
  let inserted = s:Insert(bufnr('%'), line('.'), col('.'), join(a:lines, "\n"))
  redraw
  return inserted
endfunction
