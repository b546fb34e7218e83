#!/usr/bin/env bash
# Seasons per second of the example ensemble on 1 core, 4 cores and all cores, and of the same
# seasons as lone talverine invocations one after another (in the batch's own run directories).
#
#   examples/ensemble/bench.sh [BUILD_DIR] [REPEATS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$root/build}/bin" && pwd)
repeats=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/examples/ensemble/generate.py" "$work/e" >/dev/null
cd "$work/e"
runs=$(($(wc -l <manifest.csv) - 1))
rate() { python3 -c "print(f'{$runs / ($2 - $1):.0f}')"; }
best() { sort -g | tail -n 1; }
for j in 1 4 "$(nproc)"; do
  for _ in $(seq "$repeats"); do
    rm -rf out  # removing the last batch is no part of this one
    t0=$(date +%s.%N)
    "$bin/talverine-batch" manifest.csv -o out -j "$j" --quiet
    rate "$t0" "$(date +%s.%N)"
  done | best | xargs printf "talverine-batch -j %-3s %6s seasons/s\n" "$j"
done
for _ in $(seq "$repeats"); do
  t0=$(date +%s.%N)
  for d in out/runs/*/; do (cd "$d" && "$bin/talverine" </dev/null >/dev/null); done
  rate "$t0" "$(date +%s.%N)"
done | best | xargs printf "lone talverine, one after another %6s seasons/s\n"
