// Helo wrold: a line coment
let x = 1 // trailing coment after code
/// Documantation for the next declaration.
func helo() {}
//// A separator coment, not documantation
/* A block coment */ let y = 2
/* Outer coment /* inner nested coment */ still outer wrold */ let z = 3
/*
 A block coment over sevral lines
 /* nested level
    across lines */
 outer text agian
 */
/**
 Documantation block for `helo`.
 - Parameter wrold: the name
 */
/**/ let empty = 0
let q = 10 / 2
