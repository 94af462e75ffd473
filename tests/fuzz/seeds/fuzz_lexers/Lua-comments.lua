-- Helo wrold: a line coment
local x = 1 -- trailing coment after code
--- LDoc documantation for the next function.
-- @param wrold the name
function helo(wrold) return wrold end
--[[ A long coment on one line ]] local y = 2
--[[
A long coment over sevral lines
with ]] inside? no, that closed it
]]
--[==[
Level two coment: ]] and ]=] do not close it
]==] local z = 3
---[[ not a long coment, a documantation line
--[ a plain coment with a bracket
local n = -1 - -2
--[[--
LDoc block documantation for a modul.
@module helo
]] local m = {}
