# Sourced by the comparison scripts: their corpus collector and package installer.
# collect DEST BUDGET FIND-ARGS...: copies the files find lists (sorted,
# empty ones and those above 256 KB left out) into DEST until BUDGET bytes
# are taken; prints the bytes taken.
collect() {
  local dest=$1 budget=$2; shift 2
  mkdir -p "$dest"
  local total=0 n=0
  while IFS= read -r file; do
    local size; size=$(stat -c %s "$file")
    ((size == 0 || size > 262144)) && continue
    ((total + size > budget)) && break
    cp "$file" "$dest/$n-$(basename "$file")"
    total=$((total + size)); n=$((n + 1))
  done < <(find "$@" -type f 2>/dev/null | sort)
  echo "$total"
}

# install_missing PACKAGE...: installs the Debian packages not installed yet.
install_missing() {
  local need=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
  done
  ((${#need[@]})) || return 0
  local sudo_cmd=(); [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
}
