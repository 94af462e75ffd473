"#[[ A bracket coment
over lines with a wrold ]] message("after")
#[==[ level two coment ]] still inside
]=] still inside ]==] set(X 1)
set(DOC [[Bracket argument
with helo text and ${notexpanded}]])
set(DOC2 [=[level one ]] inside ]=])
set(Y a[[b)
message("quoted over
lines with $ENV{HOME} and a wrold")
#[=[ unterminated bracket coment
at the end of the file, helo
