#!/usr/bin/env bash
# The example ensemble through GNU parallel in four shards, merged: the result must equal the
# one-machine batch row for row (runs.csv and daily.csv byte for byte).
#
#   tests/cluster/parallel_shards.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$root/build}/bin" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# GNU parallel keeps its files in the test's folder, not in the user's ~/.parallel.
export PARALLEL_HOME=$work/.parallel
python3 "$root/examples/ensemble/generate.py" "$work/ensemble" >/dev/null
cd "$work/ensemble"
"$bin/talverine-batch" manifest.csv -o one --daily --quiet
seq 0 3 | parallel --sshlogin 4/: --workdir "$PWD" \
  "$bin/talverine-batch" manifest.csv -o "shards/shard-{}" --shard "{}/4" --daily --quiet
"$bin/talverine-batch" --merge shards/shard-* -o merged --quiet
cmp one/runs.csv merged/runs.csv
cmp one/daily.csv merged/daily.csv
rows=$(($(wc -l <one/runs.csv) - 1))
failed=$(grep -c ',failed,' one/runs.csv || true)
echo "parallel shards: $rows runs in 4 shards merged equal to the one-machine run ($failed failed)"
