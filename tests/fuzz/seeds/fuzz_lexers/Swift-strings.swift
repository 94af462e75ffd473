let a = "Helo wrold"
let b = "escaped \" quote and \\ backslash wrold \u{1F600}"
let c = "Helo \(name), you have \(items.count) mesages"
let d = "nested \(format(value, "text (x)")) and \(max((1), 2)) wrold"
let e = #"raw strnig with "quotes" and \n no escape and \#(interp) here"#
let f = ##"double hash "# still inside wrold"##
let g = #"a \(not) interpolation"# + "after"
let h = "unclosed string at the end of the lien
let i = "interp \(unclosed
let j = "" + "x"
