#!/usr/bin/env bash
# The example ensemble as a Slurm job array on a one-machine cluster brought up here: munge and
# slurmctld/slurmd with their state in a temporary folder, the shipped sbatch script as a
# four-task array, the shards merged; the result must equal the one-machine batch row for row.
# At the end, also after a failed step or an interrupt, jobs still queued or running are
# cancelled and every daemon started here is stopped by its pid file. Needs root, munge and
# slurm-wlm (.ci/run installs them).
#
#   tests/cluster/slurm_array.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$root/build}/bin" && pwd)
work=$(mktemp -d /tmp/talverine-slurm.XXXXXX)
chmod 755 "$work"
conf=$work/slurm.conf
munge_pid=/run/munge/munged.pid
started_munge=0

stop_by_pidfile() {
  local f=$1
  [ -f "$f" ] || return 0
  local pid
  pid=$(cat "$f")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    # A daemon that does not stop in five seconds is killed.
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  fi
  return 0
}
# Jobs still queued or running (a step that failed or was interrupted while the array ran) are
# cancelled and waited for while slurmd still runs, so that no slurmstepd nor season is left.
cancel_jobs() {
  [ -f "$work/slurmctld.pid" ] || return 0
  local jobs
  jobs=$(squeue -h -o %A 2>/dev/null) || return 0
  [ -n "$jobs" ] || return 0
  # shellcheck disable=SC2086  # one job id a word
  scancel $jobs 2>/dev/null || true
  for _ in $(seq 100); do
    [ -z "$(squeue -h -o %A 2>/dev/null)" ] && break
    sleep 0.2
  done
  return 0
}
cleanup() {
  status=$?
  cancel_jobs
  stop_by_pidfile "$work/slurmd.pid"
  stop_by_pidfile "$work/slurmctld.pid"
  [ "$started_munge" = 1 ] && stop_by_pidfile "$munge_pid"
  if [ $status -ne 0 ]; then
    for f in "$work"/*.log "$work"/ensemble/*.log; do
      [ -f "$f" ] && { echo "== $f"; tail -n 20 "$f"; }
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# munge: a key, its run folder, the daemon as the munge user (unless one already answers).
if ! munge -n 2>/dev/null | unmunge >/dev/null 2>&1; then
  [ -f /etc/munge/munge.key ] || mungekey -c -f -k /etc/munge/munge.key
  chown munge:munge /etc/munge/munge.key && chmod 400 /etc/munge/munge.key
  mkdir -p /run/munge && chown munge:munge /run/munge && chmod 755 /run/munge
  runuser -u munge -- munged
  started_munge=1
  for _ in $(seq 50); do munge -n 2>/dev/null | unmunge >/dev/null 2>&1 && break; sleep 0.1; done
fi
munge -n | unmunge | grep -q Success

host=$(hostname -s)
cpus=$(nproc)
mkdir -p "$work/state" "$work/spool"
cat >"$conf" <<CONF
ClusterName=talverine-ci
SlurmctldHost=$host
SlurmUser=root
AuthType=auth/munge
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
SlurmctldPort=16817
SlurmdPort=16818
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
NodeName=$host CPUs=$cpus State=UNKNOWN
PartitionName=ci Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$conf
slurmctld -f "$conf"
slurmd -f "$conf"
for _ in $(seq 100); do
  sinfo -h -o %t 2>/dev/null | grep -q '^idle' && break
  sleep 0.2
done
sinfo -h -o %t | grep -q '^idle'

python3 "$root/examples/ensemble/generate.py" "$work/ensemble" >/dev/null
cd "$work/ensemble"
"$bin/talverine-batch" manifest.csv -o one --daily --quiet
# The shipped script, as a user submits it.
TALVERINE_BATCH=$bin/talverine-batch MANIFEST=manifest.csv OUT=slurm-out BATCH_OPTIONS=--daily \
  sbatch --wait --array=0-3 --cpus-per-task=1 --time=10 \
  "$root/examples/ensemble/ensemble.sbatch" >submitted.txt
"$bin/talverine-batch" --merge slurm-out/shard-* -o merged --quiet
cmp one/runs.csv merged/runs.csv
cmp one/daily.csv merged/daily.csv
echo "slurm array: $(ls -d slurm-out/shard-* | wc -l) tasks ($(cat submitted.txt)), $(($(wc -l <one/runs.csv) - 1)) runs merged equal to the one-machine run"
