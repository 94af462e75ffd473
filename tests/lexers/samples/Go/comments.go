// Package helo shows coments.
package helo

/* A block coment
   over sevral lines, /* not nested
*/ var x = 1 /* inline */ + 2 // trailing coment

// Doc coment for a wrold function.
func wrold() {} /* open at the end
