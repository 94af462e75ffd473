cat <<EOF
Helo wrold, $USER is here at $(pwd).
EOF
cat <<'END' > out.txt
No $expansion here, helo.
END
	cat <<-"TABBED"
	Indented body line with a mispeled word.
	TABBED
echo after
cat << EOF | grep x
second use of the same delimter
  EOF is not the end with leading blanks
EOF
x=$((1 << 2)) y=$(( a<<3 ))
cat <<<"here string text"
cat <<A <<B
first body
A
second body lexed as code
B
cat <<\QUOTED
no $expansion after a backslash
QUOTED
(( x = y << z )); echo "still code, helo"
(( n++ )) && cat <<DONE
body after an arithmetic command, wrold
DONE
