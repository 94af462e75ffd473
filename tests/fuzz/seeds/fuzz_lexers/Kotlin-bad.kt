/* an unclosed coment /* nested deeper
 and it never ends wrold
