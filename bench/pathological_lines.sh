#!/usr/bin/env bash
# Times quillon-check on one-line files of about 1 MB built to find scans
# that are quadratic in a line's length (the shapes of
# bench/data/pathological-lines.tsv: many scheme markers, long runs of one
# character class, very long tokens, thousands of nested openers). Prints
# the time and throughput of each; any over a second is a fault to mend.
#   bench/pathological_lines.sh [PROGRAM, default build/quillon-check]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/quillon-check}
[[ -n "${1:-}" ]] || scripts/build main >/dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

python3 - "$folder" bench/data/pathological-lines.tsv <<'PY'
import sys, os
folder, table = sys.argv[1], sys.argv[2]
size = 1 << 20
for row in open(table, encoding="utf-8"):
    if row.startswith("#") or not row.strip():
        continue
    name, prefix, unit = row.rstrip("\n").split("\t")
    body = unit * max(1, (size - len(prefix)) // len(unit))
    with open(os.path.join(folder, name), "w") as f:
        f.write(prefix + body + " word\n")
PY

# Whole-run time of one file in nanoseconds.
run_ns() {
  local start; start=$(date +%s%N)
  "$program" --max-file-size 0 "$1" >/dev/null 2>&1 || true
  echo $(($(date +%s%N) - start))
}
# Start-up (dictionaries loaded, nothing to check), the best of three.
printf 'x\n' >"$folder/empty.txt"
startup=$(for _ in 1 2 3; do run_ns "$folder/empty.txt"; done | sort -n | head -1)
rm "$folder/empty.txt"
printf 'start-up: %.3f s (taken off the throughputs below)\n' "$(awk -v ns="$startup" 'BEGIN { print ns / 1e9 }')"
printf '%-24s %8s %10s\n' file seconds "MB/s net"
for file in "$folder"/*; do
  bytes=$(stat -c %s "$file")
  ns=$(run_ns "$file")
  awk -v f="$(basename "$file")" -v b="$bytes" -v ns="$ns" -v s="$startup" \
    'BEGIN { net = ns - s; if (net < 1e6) net = 1e6; printf "%-24s %8.3f %10.1f\n", f, ns / 1e9, b / 1e6 / (net / 1e9) }'
done
