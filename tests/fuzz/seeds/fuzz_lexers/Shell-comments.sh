#!/bin/sh
# Helo wrold: a whole-line coment
echo hi # trailing coment after code
	# indented coment
x=a#b    # the hash inside a word is not a coment
echo $# ${#list} "$#"
echo "a"#not-a-coment
foo;# coment after a semicolon
(cd /tmp)#coment after a paren
#
