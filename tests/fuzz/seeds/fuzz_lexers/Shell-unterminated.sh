echo "open double with helo
and ${broken
echo 'open single $(x
echo `open backquote
echo $( unclosed
cat <<NEVER
body that never ends, wrold
