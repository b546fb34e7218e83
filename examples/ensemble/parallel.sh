#!/bin/sh
# The example ensemble (or any manifest) spread over machines with GNU parallel: one shard per
# job slot of --sshlogin, each shard on all the cores of its host, then one merge. The hosts
# must see this folder at the same path (a shared file system); ':' is this machine.
#
#   HOSTS=1/node1,1/node2 SHARDS=2 examples/ensemble/parallel.sh manifest.csv ensemble-out
set -eu
manifest=${1:-manifest.csv}
out=${2:-ensemble-out}
shards=${SHARDS:-4}
batch=${TALVERINE_BATCH:-talverine-batch}
# A shard whose runs partly failed exits 1: its rows are still merged (with their status).
seq 0 $((shards - 1)) |
  parallel --sshlogin "${HOSTS:-$shards/:}" --workdir "$PWD" \
    "$batch" "$manifest" -o "$out/shard-{}" --shard "{}/$shards" --quiet || true
exec "$batch" --merge "$out"/shard-* -o "$out/all"
