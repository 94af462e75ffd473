#!/usr/bin/env bash
set -euo pipefail
function helo() {
  local wrold="$1"
  if [[ -n "$wrold" ]]; then
    for f in *.txt; do echo "$f"; done
  elif test -d /tmp; then
    while read -r line; do printf '%s\n' "$line"; done < input.txt
  else
    case "$wrold" in
      a|b) exit 1 ;;
      *) return 0 ;;
    esac
  fi
}
export PATH=/usr/local/bin:$PATH
rm -rf --verbose ./build 2>&1 >/dev/null || true
count=$((count + 1)) arr=(one two) n=42
result=$(grep -c "patern" file.txt)
echo \$HOME \"quoted\" \
  continued
