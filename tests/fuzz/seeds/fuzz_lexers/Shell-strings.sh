echo 'single helo $HOME "not a var"'
echo "double helo $HOME and ${name:-defalt} and $1 $@ $? wrold"
echo "escaped \"quote\" and \$notvar and \\"
echo "command $(date +%Y (nested)) and `uname -r` done"
printf $'ansi \'helo\' wrold\n'
echo $"localised mesage"
msg='a long single
string over lines with a wrold'
msg="a long double
string with $var inside
and the end" after
printf $'ansi over
lines\' still' done
echo "" '' $'' "$"
