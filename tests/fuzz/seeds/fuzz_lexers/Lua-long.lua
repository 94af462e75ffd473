local s = [[
Helo wrold in a long strnig
with "quotes" and 'single' ones
]]
local t = [==[level two ]] ]=] still inside wrold]==] .. "after"
local u = [[one line]]
local v = t[1] .. t [ [[x]] ]
local w = [=[
runs to the end of the file
