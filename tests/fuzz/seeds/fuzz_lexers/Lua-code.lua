#!/usr/bin/env lua
local M = {}

function M.greet(name, ...)
  local count = select('#', ...)
  for i, v in ipairs({...}) do
    print(string.format("%d: %s", i, tostring(v)))
  end
  if count == 0 and not name or name ~= nil then
    return setmetatable({}, { __index = M })
  elseif count >= 2 then goto done end
  while true do break end
  repeat count = count - 1 until count <= 0
  ::done::
  local n = 42 + 0x1F + 3.14 + 2.5e-3 + 1e10 + 0x1.8p3 + .5 + 0xA.8P-1
  local r = 7 // 2 .. "x" .. #M
  return table.concat(self, ", "), io.write, os.time(), math.huge, _G, café
end

return M
