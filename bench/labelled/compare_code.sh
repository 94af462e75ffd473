#!/usr/bin/env bash
# Recall of typos in comments, reports of typos in code (each one a fault)
# and reports on the untouched files, for two builds of quillon-check, on
# real source files of this machine per language (bench/labelled/*_code*.py).
#   bench/labelled/compare_code.sh OLD_PROGRAM [NEW_PROGRAM]
# DATA names the data folder (default build/data).
set -euo pipefail
cd "$(dirname "$0")/../.."
old=${1:?usage: bench/labelled/compare_code.sh OLD_PROGRAM [NEW_PROGRAM]}
new=${2:-build/quillon-check}
data=${DATA:-build/data}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
python3 bench/labelled/make_code_corpus.py "$corpus/c"
for program in "$old" "$new"; do
  for kind in orig typo; do
    "$program" --data "$data" --jobs 1 "$corpus/c/$kind" >"$corpus/$kind.out" 2>/dev/null || true
  done
  printf '\n== %s\n' "$program"
  python3 bench/labelled/score_code.py "$corpus/c/labels.json" "$corpus/typo.out" "$corpus/orig.out" "$corpus/c/orig"
done
