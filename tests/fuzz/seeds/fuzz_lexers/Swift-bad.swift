let x = ####"never closed raw strnig "### not enough
/* an unclosed coment /* nested deeper
 and it never ends wrold
