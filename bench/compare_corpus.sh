#!/usr/bin/env bash
# quillon-check against aspell in its code modes on a multi-language corpus
# of real third-party files of this machine, side by side in one run:
# throughput with 1 job, 2 jobs and one per core, the start-up of each
# program timed on its own, and quillon-check's peak resident size.
#   bench/compare_corpus.sh [MB, default 34]
# aspell runs one process per language with the mode that checks that
# language's comments (and, in C-like and Perl modes, string literals);
# quillon-check gets the whole corpus in one run.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/lib/corpus.sh
install_missing aspell aspell-en hyperfine golang-1.19-src rust-src time
build=${BUILD_DIR:-build}
[[ -n "${BUILD_DIR:-}" ]] || scripts/build main >/dev/null

megabytes=${1:-34}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT

# language, aspell mode, share of the corpus in percent, then find's roots
# and the file-name pattern.
languages=(
  "c ccpp 20 /usr/include -name *.h"
  "go ccpp 12 /usr/share/go-1.19/src -name *.go"
  "rust ccpp 10 /usr/src/rustc-1.63.0/library -name *.rs"
  "javascript ccpp 8 /usr/lib/node_modules /usr/share/nodejs /usr/share/javascript -name *.js"
  "css ccpp 2 /usr/share -name *.css"
  "python comment 12 /usr/lib/python3.11 -name *.py"
  "perl perl 8 /usr/share/perl /usr/lib/x86_64-linux-gnu/perl -name *.pm"
  "shell comment 3 /usr/share /usr/lib /etc -name *.sh"
  "cmake comment 4 /usr/share/cmake-3.25 -name *.cmake"
  "html html 8 /usr/share/doc -name *.html"
  "xml sgml 7 /usr/share/xml /usr/share/mime -name *.xml"
  "markdown markdown 6 /usr/share/doc /usr/lib/node_modules /usr/share/nodejs -name *.md"
)


budget=$((megabytes * 1024 * 1024))
total=0
aspell_script=$corpus/aspell.sh
echo 'set -e' >"$aspell_script"
summary=()
for entry in "${languages[@]}"; do
  read -r name mode share rest <<<"$entry"
  read -ra find_args <<<"$rest"
  bytes=$(collect "$corpus/files/$name" $((budget * share / 100)) "${find_args[@]}")
  total=$((total + bytes))
  summary+=("$name $((bytes / 1024)) KB")
  echo "cat $corpus/files/$name/* | aspell --lang=en_US --mode=$mode list >/dev/null" >>"$aspell_script"
done
echo "corpus: $((total / 1000000)) MB: ${summary[*]}"

check="$build/quillon-check --data $build/data"
cores=$(nproc)
: >"$corpus/empty.txt"
run_json=$(mktemp)
hyperfine --warmup 1 --runs 3 --export-json "$run_json" --style basic \
  -n "quillon-check --jobs 1" "$check --jobs 1 $corpus/files >/dev/null || true" \
  -n "quillon-check --jobs 2" "$check --jobs 2 $corpus/files >/dev/null || true" \
  -n "quillon-check (default, $cores cores)" "$check $corpus/files >/dev/null || true" \
  -n "aspell, one process per language" "bash $aspell_script" \
  -n "quillon-check start-up" "$check $corpus/empty.txt >/dev/null || true" \
  -n "aspell start-up" "aspell --lang=en_US --mode=ccpp list <$corpus/empty.txt >/dev/null" \
  >/dev/null
peak_kb=$( (/usr/bin/time -f '%M' $check "$corpus/files" >/dev/null 2>"$corpus/time.err" || true); tail -1 "$corpus/time.err")

python3 - "$run_json" "$total" "$cores" "$peak_kb" "${#languages[@]}" <<'PY'
import json, sys
runs = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
size, cores, peak, langs = int(sys.argv[2]), sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
q_start, a_start = runs["quillon-check start-up"], runs["aspell start-up"]
aspell = runs["aspell, one process per language"]
a_net = aspell - langs * a_start
def line(name, seconds, net):
    print(f"{name:36s} {seconds:7.2f} s  {size / seconds / 1e6:6.1f} MB/s  (net of start-up {size / net / 1e6:6.1f} MB/s)")
line("aspell, one process per language", aspell, a_net)
for name in ["quillon-check --jobs 1", "quillon-check --jobs 2", f"quillon-check (default, {cores} cores)"]:
    line(name, runs[name], runs[name] - q_start)
    print(f"{'':36s} {aspell / runs[name]:.2f}x aspell")
print(f"start-up: quillon-check {q_start * 1000:.0f} ms, aspell {a_start * 1000:.0f} ms per process")
print(f"quillon-check peak resident size (default jobs): {peak / 1024:.1f} MB")
PY
rm -f "$run_json"
