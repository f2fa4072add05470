" Caprello for Vim and Neovim: the wizards' snippets at the cursor.
"
"   :Caprello {Word}          runs a command (Tab completes the words) and puts its snippet
"                             where the cursor was when the command was given
"   :'<,'>CaprelloEdit        opens the snippet in the selected lines in its wizard and
"                             replaces the lines with the result
"   Caprello menu             one entry per command (gvim; :emenu Caprello.<Tab> elsewhere)
"                             (:help caprello tells more)
"
" g:caprello_program          the Caprello program (default: the one this plugin came with)
" g:caprello_output           the form of the snippets: 'classic' (default), 'modern' or
"                             'modern-shared' (set by caprello-editors install --modern or
"                             --shared-script)

if exists('g:loaded_caprello') || !(has('nvim') || has('job'))
  finish
endif
let g:loaded_caprello = 1

if !exists('g:caprello_program')
  let g:caprello_program = caprello#program_folder() . '/Caprello'
endif

command! -nargs=1 -complete=customlist,caprello#complete Caprello call caprello#run(<q-args>)
command! -range CaprelloEdit call caprello#edit(<line1>, <line2>)

function! s:MenuName(label) abort
  return escape(substitute(a:label, '&', '&&', 'g'), ' .\|')
endfunction

for [s:word, s:label] in caprello#commands()
  execute 'anoremenu <silent> Caprello.' . s:MenuName(s:label) . ' :Caprello ' . s:word . '<CR>'
endfor
execute 'anoremenu <silent> Caprello.-Edit- <Nop>'
execute 'vnoremenu <silent> Caprello.' . s:MenuName('Edit Snippet') . ' :CaprelloEdit<CR>'
unlet! s:word s:label
