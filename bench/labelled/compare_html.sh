#!/usr/bin/env bash
# Recall and reports on untouched pages, for two builds of quillon-check, on
# the HTML pages of /usr/share/doc: the originals, and copies with up to five
# typos injected into the body text of each page (bench/labelled/*.py).
# One job: builds before the settings-list fix crash now and then with more.
#   bench/labelled/compare_html.sh OLD_PROGRAM [NEW_PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/../.."
old=${1:?usage: bench/labelled/compare_html.sh OLD_PROGRAM [NEW_PROGRAM]}
new=${2:-build/quillon-check}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
python3 bench/labelled/make_html_corpus.py "$corpus/c"
for program in "$old" "$new"; do
  for kind in orig typo; do
    "$program" --data build/data --jobs 1 "$corpus/c/$kind" >"$corpus/$kind.out" 2>/dev/null || true
  done
  printf '%-40s ' "$program"
  python3 bench/labelled/score.py "$corpus/c/labels.json" "$corpus/typo.out" "$corpus/orig.out"
done
