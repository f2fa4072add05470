-- Caprello for Geany's Lua scripting plugin. The scripts that caprello-editors writes into
-- the user's geanylua folder (Tools › Lua Scripts › Caprello) each call the function this
-- file returns with the main program and a command word. The program's output goes in at
-- the caret with the document's line separators; EDIT replaces the selection with what the
-- program makes of it. Nothing changes when the program writes nothing (Cancel).

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")
local helper = here .. "/../caprello-output"

local function quoted(text)
  return "'" .. text:gsub("'", "'\\''") .. "'"
end

return function(program, word)
  local eol = ({ [0] = "crlf", [1] = "cr", [2] = "lf" })[geany.scintilla("SCI_GETEOLMODE")] or "lf"
  local command = quoted(helper) .. " --eol " .. eol .. " " .. quoted(program) .. " " .. word
  local file = geany.fileinfo()
  if file and file.path and file.path ~= "" then
    command = "cd " .. quoted(file.path) .. " && " .. command
  end
  local input
  if word == "EDIT" then
    local selection = geany.selection()
    if selection == nil or selection == "" then
      return
    end
    input = os.tmpname()
    local handle = io.open(input, "wb")
    handle:write(selection)
    handle:close()
    command = command .. " < " .. quoted(input)
  else
    command = command .. " < /dev/null"
  end
  local pipe = io.popen(command, "r")
  local text = pipe:read("*a")
  pipe:close()
  if input then
    os.remove(input)
  end
  if text ~= nil and text ~= "" then
    geany.selection(text)
  end
end
