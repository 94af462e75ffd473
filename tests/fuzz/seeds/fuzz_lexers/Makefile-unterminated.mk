 X = $(unclosed ${also
target: ; echo "open string
	echo 'open single
define NEVER_ENDS
body line, wrold
