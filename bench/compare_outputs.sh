#!/usr/bin/env bash
# Checks that a change keeps quillon-check's results: runs two builds of it
# over the same real trees of this machine, with the same data folder, and
# diffs their outputs (compiler-style lines, then JSON lines).
#   bench/compare_outputs.sh OLD_PROGRAM NEW_PROGRAM [TREE...]
#   bench/compare_outputs.sh --rev REV [TREE...]   # REV built in a scratch worktree against build/
# Without trees it takes source trees of every language lexed here (about
# 50 MB or more where the packages are installed). Exit status 0 when the
# outputs are identical, 1 when they differ (the diff's head is printed).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--rev" ]]; then
  rev=$2; shift 2
  scratch=/tmp/quillon-compare-$(git rev-parse --short "$rev")
  if [[ ! -x "$scratch/build/quillon-check" ]]; then
    rm -rf "$scratch"; git worktree prune
    git worktree add -q --detach "$scratch" "$rev"
    cmake -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_GUI=OFF -DQM_BENCH=OFF >/dev/null
    cmake --build "$scratch/build" --target quillon-check >/dev/null
  fi
  old=$scratch/build/quillon-check
  [[ -x build/quillon-check ]] || scripts/build main >/dev/null
  new=build/quillon-check
else
  old=${1:?usage: bench/compare_outputs.sh OLD_PROGRAM NEW_PROGRAM [TREE...]}
  new=${2:?usage: bench/compare_outputs.sh OLD_PROGRAM NEW_PROGRAM [TREE...]}
  shift 2
fi

trees=("$@")
for tree in "${trees[@]}"; do
  [[ -e "$tree" ]] || { echo "compare_outputs: $tree: no such file or folder" >&2; exit 2; }
done
if ((${#trees[@]} == 0)); then
  for tree in /usr/include /usr/lib/python3.11 /usr/share/perl5 /usr/lib/ruby /usr/share/doc /usr/share/xml \
    /usr/share/mime /usr/src/rustc-1.63.0/library /usr/share/go-1.19/src /usr/share/cmake-3.25 \
    /usr/lib/node_modules /usr/share/postgresql /usr/share/lua /usr/lib/google-cloud-sdk/lib/surface; do
    [[ -d "$tree" ]] && trees+=("$tree")
  done
fi

# Both programs read one copy of the new build's data folder.
data=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$data" "$out"' EXIT
cp -r "$(dirname "$new")/data/." "$data/"

bytes=$( (du -scb "${trees[@]}" 2>/dev/null || true) | tail -1 | cut -f1)
echo "trees: ${#trees[@]}, $((bytes / 1000000)) MB on disk"
status=0
for format in text json; do
  for side in old new; do
    program=${!side}
    start=$(date +%s%N)
    "$program" --data "$data" --format "$format" "${trees[@]}" >"$out/$side.$format" 2>"$out/$side.$format.err" || true
    printf '%s %s: %s lines, %d ms\n' "$side" "$format" "$(wc -l <"$out/$side.$format")" \
      $((($(date +%s%N) - start) / 1000000))
  done
  # The closing summary holds the run's time (and older builds print none).
  for side in old new; do
    grep -v -E '^[0-9]+ misprints? in [0-9]+ files? \(' "$out/$side.$format.err" >"$out/$side.$format.notes" || true
  done
  if ! cmp -s "$out/old.$format" "$out/new.$format" || ! cmp -s "$out/old.$format.notes" "$out/new.$format.notes"; then
    echo "$format outputs DIFFER:"
    diff "$out/old.$format" "$out/new.$format" | head -40 || true
    diff "$out/old.$format.notes" "$out/new.$format.notes" | head -10 || true
    status=1
  fi
done
((status == 0)) && echo "outputs identical"
exit "$status"
