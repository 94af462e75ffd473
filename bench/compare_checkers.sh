#!/usr/bin/env bash
# Times quillon-check against aspell's C mode and hunspell -l on the same real
# files of this machine, in one run, and prints the throughputs and ratios.
#   bench/compare_checkers.sh [MB of C headers, default 4]
# aspell checks only the comments of C-like files; quillon-check checks their
# comments and strings; hunspell -l checks every word.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/lib/corpus.sh
install_missing aspell aspell-en hunspell hyperfine
# BUILD_DIR names a ready build folder; by default build/ is brought up to date.
build=${BUILD_DIR:-build}
[[ -n "${BUILD_DIR:-}" ]] || scripts/build main >/dev/null

megabytes=${1:-4}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT


budget=$((megabytes * 1024 * 1024))
c_bytes=$(collect "$corpus/c" "$budget" /usr/include -name '*.h')
py_bytes=$(collect "$corpus/py" $((budget / 2)) /usr/lib/python3.11 -name '*.py')
html_bytes=$(collect "$corpus/html" $((budget / 4)) /usr/share/doc -name '*.html')
xml_bytes=$(collect "$corpus/xml" $((budget / 4)) /usr/share/xml /usr/share/mime -name '*.xml')
echo "corpus: C headers $c_bytes B, Python $py_bytes B, HTML $html_bytes B, XML $xml_bytes B"

check="$build/quillon-check --data $build/data"
run_json=$(mktemp)
hyperfine --warmup 1 --runs 5 --export-json "$run_json" --style basic \
  -n "quillon-check (C)" "$check $corpus/c >/dev/null || true" \
  -n "quillon-check -j1 (C)" "$check --jobs 1 $corpus/c >/dev/null || true" \
  -n "aspell --mode=ccpp (C)" "cat $corpus/c/* | aspell --lang=en_US --mode=ccpp list >/dev/null" \
  -n "hunspell -l (C)" "hunspell -d /usr/share/hunspell/en_US -l $corpus/c/* >/dev/null" \
  -n "quillon-check (all)" "$check $corpus >/dev/null || true" \
  -n "hunspell -l (all)" "find $corpus -type f -exec hunspell -d /usr/share/hunspell/en_US -l {} + >/dev/null" \
  >/dev/null

python3 - "$run_json" "$c_bytes" "$((c_bytes + py_bytes + html_bytes + xml_bytes))" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
c_bytes, all_bytes = int(sys.argv[2]), int(sys.argv[3])
def rate(name, size): return size / runs[name] / 1e6
for name, size in [("quillon-check (C)", c_bytes), ("quillon-check -j1 (C)", c_bytes),
                   ("aspell --mode=ccpp (C)", c_bytes), ("hunspell -l (C)", c_bytes),
                   ("quillon-check (all)", all_bytes), ("hunspell -l (all)", all_bytes)]:
    print(f"{name:26s} {runs[name]*1000:9.1f} ms  {rate(name, size):7.2f} MB/s")
print(f"quillon-check / aspell on C:        {rate('quillon-check (C)', c_bytes) / rate('aspell --mode=ccpp (C)', c_bytes):.2f}x")
print(f"quillon-check -j1 / aspell on C:    {rate('quillon-check -j1 (C)', c_bytes) / rate('aspell --mode=ccpp (C)', c_bytes):.2f}x")
print(f"quillon-check / hunspell -l on all: {rate('quillon-check (all)', all_bytes) / rate('hunspell -l (all)', all_bytes):.2f}x")
PY
rm -f "$run_json"
