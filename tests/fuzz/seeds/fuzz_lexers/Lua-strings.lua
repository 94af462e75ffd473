local a = "Helo wrold"
local b = 'single \'quoted\' wrold'
local c = "escaped \" quote and \\ backslash"
local d = "continued \
on the next lien"
local e = "skip \z
          spaces wrold"
local f = "tab\t and \z  still here"
local g = "unclosed string at the end of the lien
local h = "ok"
local i = 'backslash last \\'
