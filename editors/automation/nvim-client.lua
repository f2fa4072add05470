-- Hands a text to a running Neovim, which inserts it at its cursor with the Caprello plugin's
-- caprello#put. Reads the text from $CAPRELLO_TEXT_FILE and the addresses to try from
-- $CAPRELLO_SERVERS (one a line, the first that answers is used: a socket's path, or
-- HOST:PORT for TCP); writes the editor's reply, or the error, to $CAPRELLO_REPLY_FILE.
-- Exit status 0: the editor answered.
--
-- The connection is a plain socket that speaks just enough msgpack-rpc to send one request
-- and read its response. Whatever else the other end sends (its own requests and
-- notifications) is read and passed over: nothing it asks for is ever done here, which an
-- rpc channel of Neovim's own would do.

local uv = vim.loop
local lines = vim.fn.readfile(os.getenv("CAPRELLO_TEXT_FILE"), "b")
local reply_file = os.getenv("CAPRELLO_REPLY_FILE")

-- How long an editor that took the connection may take to answer.
local ANSWER_LIMIT_MS = 30000
local REQUEST_ID = 1

-- Waits until state.done, at most ANSWER_LIMIT_MS.
local function wait(state)
  return vim.wait(ANSWER_LIMIT_MS, function()
    return state.done
  end, 10)
end

-- Connects the handle to the address (connect(handle, callback) starts it). Returns true, or
-- false and why not.
local function connect(handle, start)
  local state = { done = false }
  start(handle, function(err)
    state.done, state.failure = true, err
  end)
  if not wait(state) then
    return false, "no answer"
  end
  return state.failure == nil, state.failure
end

-- A connected handle for the address, or nil and why there is none. HOST:PORT is TCP, tried at
-- each of the host's addresses in turn; anything else is a socket's path.
local function connection(server)
  local host, port = server:match("^(.*):(%d+)$")
  if not host then
    local pipe = uv.new_pipe(false)
    local ok, failure = connect(pipe, function(handle, done)
      handle:connect(server, done)
    end)
    if ok then
      return pipe
    end
    pipe:close()
    return nil, failure
  end
  host = host:gsub("^%[(.*)%]$", "%1")
  local addresses, failure = uv.getaddrinfo(host, nil, { socktype = "stream" })
  for _, address in ipairs(addresses or {}) do
    local tcp = uv.new_tcp()
    local ok
    ok, failure = connect(tcp, function(handle, done)
      handle:connect(address.addr, tonumber(port), done)
    end)
    if ok then
      return tcp
    end
    tcp:close()
  end
  return nil, failure or "no such host"
end

-- Sends the request and waits for its response. Returns the result, or nil and why it failed.
local function request(server)
  local handle, failure = connection(server)
  if not handle then
    return nil, failure
  end
  local state = { done = false }
  local function finish(result, reason)
    if not state.done then
      state.done, state.result, state.failure = true, result, reason
    end
  end
  local unpacker = vim.mpack.Unpacker()
  handle:read_start(function(err, chunk)
    if err then
      return finish(nil, err)
    end
    if not chunk then
      return finish(nil, "the connection was closed before an answer came")
    end
    local position = 1
    while position <= #chunk and not state.done do
      local ok, message, after = pcall(unpacker, chunk, position)
      if not ok or after <= position then
        return finish(nil, "the answer could not be read")
      end
      position = after
      -- A response: [1, id, error, result]. Requests [0, ...] and notifications [2, ...] of
      -- the other end are passed over.
      if type(message) == "table" and message[1] == 1 and message[2] == REQUEST_ID then
        local reason = message[3]
        if reason ~= nil and reason ~= vim.NIL then
          return finish(nil, tostring(type(reason) == "table" and reason[2] or reason))
        end
        return finish(message[4], nil)
      end
    end
  end)
  handle:write(vim.mpack.encode({ 0, REQUEST_ID, "nvim_call_function", { "caprello#put", { lines } } }))
  if not wait(state) then
    finish(nil, "no answer")
  end
  handle:close()
  return state.result, state.failure
end

-- libuv's error names, said as Neovim's own connections say them.
local REASONS = {
  ECONNREFUSED = "connection refused",
  ENOENT = "connection refused",
  EACCES = "permission denied",
  ETIMEDOUT = "connection timed out",
  ENOTSOCK = "not a socket",
}

local function plain(reason)
  reason = tostring(reason)
  return REASONS[reason:match("^(E%u+)")] or reason:gsub("^Vim:", "")
end

local error_text = "Neovim: no running Neovim found"
for server in (os.getenv("CAPRELLO_SERVERS") or ""):gmatch("[^\n]+") do
  local result, failure = request(server)
  if failure == nil then
    local reply = (result == nil or result == vim.NIL) and "" or tostring(result)
    vim.fn.writefile({ reply }, reply_file)
    vim.cmd("qall!")
  end
  -- Said as the user meets it: the editor, its address and the reason.
  error_text = "Neovim at " .. server .. ": " .. plain(failure)
  if error_text:find("E117", 1, true) then
    error_text = error_text .. " (is the Caprello plugin installed in it? caprello-editors install)"
  end
end
vim.fn.writefile({ error_text }, reply_file)
vim.cmd("cquit!")
