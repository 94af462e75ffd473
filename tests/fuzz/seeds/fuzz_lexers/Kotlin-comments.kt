// Helo wrold: a line coment
val x = 1 // trailing coment after code
/* A block coment on one line */ val y = 2
/* Outer coment /* inner nested coment */ still in the outer wrold */ val z = 3
/*
 * A block coment over sevral lines
 * /* with a nested level
 *    that spans lines */
 * and the outer text agian
 */
/**
 * KDoc for [Helo]: documantation text.
 * @param wrold the name to greet
 */
fun helo(wrold: String) = wrold
/**/ val empty = 0
/***/ val stars = 0
/*/ not closed by the slash */ val after = 1
val divide = 10 / 2 /= 3
