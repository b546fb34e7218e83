#!/bin/bash
# The example ensemble (or any manifest) as a Slurm job array: task I of N runs every N-th row
# of the manifest from row I into OUT/shard-I. Submit from the folder that holds the manifest:
#
#   sbatch --array=0-3 ensemble.sbatch
#   talverine-batch --merge OUT/shard-* -o OUT/all      (once every task has ended)
#
# Settings by environment (sbatch passes the caller's): TALVERINE_BATCH (the program,
# default talverine-batch on PATH), MANIFEST (default manifest.csv), OUT (default
# ensemble-out), BATCH_OPTIONS (more options for every task, e.g. --daily). A task that is
# requeued resumes its shard instead of starting again.
#SBATCH --job-name=talverine-ensemble
#SBATCH --array=0-3
#SBATCH --cpus-per-task=4
#SBATCH --output=talverine-ensemble-%A_%a.log
set -euo pipefail
batch=${TALVERINE_BATCH:-talverine-batch}
manifest=${MANIFEST:-manifest.csv}
out=${OUT:-ensemble-out}
n=${SLURM_ARRAY_TASK_COUNT:?submit this script with sbatch --array}
i=${SLURM_ARRAY_TASK_ID}
shard="$out/shard-$i"
resume=()
[ -f "$shard/batch.info" ] && resume=(--resume)
# shellcheck disable=SC2086  # BATCH_OPTIONS holds several words
exec "$batch" "$manifest" -o "$shard" --shard "$i/$n" -j "${SLURM_CPUS_PER_TASK:-1}" --quiet \
  ${BATCH_OPTIONS:-} "${resume[@]}"
