#!/usr/bin/env bash
# Times `quillon-check --suggest` of two builds on the same generated files,
# in which a few hundred distinct misprints come back many times over.
#   bench/compare_suggest.sh OLD_PROGRAM [NEW_PROGRAM] [FILES] [JOBS]
# NEW_PROGRAM defaults to build/quillon-check; both use build/data. Prints
# each program's wall time (best of RUNS runs, default 1: without a cache a
# run takes minutes) and whether their outputs match.
set -euo pipefail
cd "$(dirname "$0")/.."

old=${1:?usage: bench/compare_suggest.sh OLD_PROGRAM [NEW_PROGRAM] [FILES] [JOBS]}
new=${2:-build/quillon-check}
files=${3:-2}
runs=${RUNS:-1}
jobs=${4:-2}
data=build/data

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT

# 300 distinct misprints (a letter of a real word doubled or dropped), each
# file holding 25 lines of comments built from them: 1,000 misprints per
# file.
python3 - "$corpus" "$files" <<'PY'
import random, sys
folder, count = sys.argv[1], int(sys.argv[2])
random.seed(7)
words = [w.strip() for w in open("/usr/share/hunspell/en_US.dic", encoding="utf-8", errors="replace")][1:]
words = [w.split("/")[0] for w in words if w[:1].islower()]
words = [w for w in words if w.isalpha() and 5 <= len(w) <= 10]
misprints = []
for w in random.sample(words, 300):
    i = random.randrange(1, len(w) - 1)
    misprints.append(w[:i] + w[i] + w[i:] if random.random() < 0.5 else w[:i] + w[i + 1:])
for n in range(count):
    with open(f"{folder}/f{n:03}.c", "w") as out:
        for line in range(25):
            out.write("// " + " ".join(random.choice(misprints) for _ in range(40)) + "\n")
PY
echo "corpus: $files files, $(cat "$corpus"/* | wc -c) bytes, --jobs $jobs"

best() {  # best of the runs' wall times, in seconds
  local program=$1 best=
  for ((run = 0; run < runs; ++run)); do
    local start end
    start=$(date +%s.%N)
    "$program" --data "$data" --suggest --jobs "$jobs" "$corpus" >"$corpus.out" 2>/dev/null || true
    end=$(date +%s.%N)
    best=$(python3 -c "print(min(float('${best:-inf}'), $end - $start))")
  done
  printf '%-40s %8.2f s  (%s lines)\n' "$program" "$best" "$(wc -l <"$corpus.out")"
}

best "$old"; mv "$corpus.out" "$corpus.old"
best "$new"
cmp -s "$corpus.old" "$corpus.out" && echo "outputs: identical" || echo "outputs: DIFFERENT"
rm -f "$corpus.old" "$corpus.out"
