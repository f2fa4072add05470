-- Caprello for Geany's Lua scripting plugin. The scripts that caprello-editors writes into
-- the user's geanylua folder (Tools › Lua Scripts › Caprello) each call the function this
-- file returns with the main program and a command word. The program's output goes in at
-- the caret with the document's line separators; EDIT replaces the selection with what the
-- program makes of it. Nothing changes when the program writes nothing (Cancel).
--
-- Geany stays usable while a wizard is open: the program runs in the background and the
-- script hands control back to Geany until it has ended. The place (or the selection) is
-- marked with a hidden Scintilla indicator when the command starts, so the result goes
-- where the command was given even when text was added or removed meanwhile.

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")
local helper = here .. "/../caprello-output"

-- A hidden indicator of the plugins' range; each run marks its text with a value of its own.
local INDICATOR = 23
local INDIC_HIDDEN = 5

local function quoted(text)
  return "'" .. text:gsub("'", "'\\''") .. "'"
end

local function exists(path)
  local handle = io.open(path, "rb")
  if handle then
    handle:close()
  end
  return handle ~= nil
end

local function read(path)
  local handle = io.open(path, "rb")
  if not handle then
    return ""
  end
  local text = handle:read("*a") or ""
  handle:close()
  return text
end

local function mark(value, start, length)
  geany.scintilla("SCI_INDICSETSTYLE", INDICATOR, INDIC_HIDDEN)
  geany.scintilla("SCI_SETINDICATORCURRENT", INDICATOR)
  geany.scintilla("SCI_SETINDICATORVALUE", value)
  geany.scintilla("SCI_INDICATORFILLRANGE", start, length)
end

-- The start and end of the text marked with value, or nil when it was deleted.
local function marked(value)
  local length = geany.length()
  local position = 0
  while position < length do
    local stop = geany.scintilla("SCI_INDICATOREND", INDICATOR, position)
    if geany.scintilla("SCI_INDICATORVALUEAT", INDICATOR, position) == value then
      return position, stop
    end
    if stop <= position then
      break
    end
    position = stop
  end
  return nil
end

local function unmark(value)
  local start, stop = marked(value)
  if start then
    geany.scintilla("SCI_SETINDICATORCURRENT", INDICATOR)
    geany.scintilla("SCI_INDICATORCLEARRANGE", start, stop - start)
  end
end

-- A new folder that only this user can enter (mktemp -d makes it, mode 0700, in $TMPDIR or
-- /tmp), for this run's files; nil when none can be made. Lua itself cannot create a file
-- only if it is not there yet, so the files go where no one else can put one first.
local function private_folder()
  local handle = io.popen("mktemp -d 2> /dev/null", "r")
  if not handle then
    return nil
  end
  local folder = (handle:read("*a") or ""):match("^(/.*[^/])\n$")
  handle:close()
  return folder
end

-- Runs command in the background and lets Geany handle its events until it has ended.
local function run(command, folder)
  os.execute("(" .. command .. " > " .. quoted(folder .. "/out") .. " 2> /dev/null; echo $? > "
    .. quoted(folder .. "/status") .. ") < /dev/null > /dev/null 2>&1 &")
  geany.timeout(0)
  while not exists(folder .. "/status") do
    geany.yield()
    os.execute("sleep 0.05")
  end
  return read(folder .. "/out")
end

-- Removes this run's files and their folder.
local function clean(folder)
  for _, name in ipairs({ "in", "out", "status" }) do
    os.remove(folder .. "/" .. name)
  end
  os.remove(folder)
end

-- option: the program's option of the form of the snippets (--modern, --shared-script), or nil.
return function(program, word, option)
  local eol = ({ [0] = "crlf", [1] = "cr", [2] = "lf" })[geany.scintilla("SCI_GETEOLMODE")] or "lf"
  local command = quoted(helper) .. " --eol " .. eol .. " " .. quoted(program) .. " "
  if option == "--modern" or option == "--shared-script" then
    command = command .. option .. " "
  end
  command = command .. word
  local file = geany.fileinfo()
  if file and file.path and file.path ~= "" then
    command = "cd " .. quoted(file.path) .. " && " .. command
  end
  local selection
  if word == "EDIT" then
    selection = geany.selection()
    if selection == nil or selection == "" then
      return
    end
  end
  local folder = private_folder()
  if not folder then
    geany.message("Caprello", "Caprello could not make a folder for its temporary files (mktemp -d); nothing done.")
    return
  end
  -- A value of this run's own, from its unique folder name.
  local value = 1
  for i = 1, #folder do
    value = (value * 31 + folder:byte(i)) % 0x3fffffff
  end
  local insert_after
  if word == "EDIT" then
    local handle = io.open(folder .. "/in", "wb")
    if not handle then
      clean(folder)
      return
    end
    handle:write(selection)
    handle:close()
    command = command .. " < " .. quoted(folder .. "/in")
    local start, stop = geany.select()
    if start > stop then
      start, stop = stop, start
    end
    mark(value, start, stop - start)
  else
    command = command .. " < /dev/null"
    -- The character after the caret, or before it at the end of the document.
    local caret = geany.caret()
    if caret < geany.length() then
      mark(value, caret, 1)
    elseif caret > 0 then
      mark(value, caret - 1, 1)
      insert_after = true
    end
  end
  local document = geany.filename()

  local text = run(command, folder)
  clean(folder)

  if document and geany.filename() ~= document and not geany.activate(document) then
    return
  end
  local start, stop = marked(value)
  unmark(value)
  if text == nil or text == "" then
    return
  end
  if word == "EDIT" then
    if not start or geany.text():sub(start + 1, stop) ~= selection then
      geany.message("Caprello", "The selected text was changed or deleted while the wizard was open; nothing replaced.")
      return
    end
    geany.select(start, stop)
  elseif start then
    geany.select(insert_after and stop or start)
  elseif geany.length() > 0 then
    geany.message("Caprello", "The text at the caret was deleted while the wizard was open; nothing inserted.")
    return
  end
  geany.selection(text)
end
