package helo

var s = "Helo wrold"
var e = "escaped \" quote and \\ backslash"
var r = `raw strnig with \ no escapes`
var m = `raw over
sevral "lines" of helo`
var runes = []rune{'a', '\'', '\n', '\u00e9', 'é', '\\'}
var open = "never closed strnig
var next = 1
