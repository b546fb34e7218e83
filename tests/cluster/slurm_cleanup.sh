#!/usr/bin/env bash
# The Slurm array test stopped while its tasks run (a CI step cancelled, a Ctrl-C): it must
# cancel its jobs and stop every daemon it started, so that no slurmstepd, season or daemon
# outlives it. Its tasks here are seasons that never end; the test is stopped once all four run.
#
#   tests/cluster/slurm_cleanup.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(cd "${1:-$root/build}/bin" && pwd)
fake=$(mktemp -d /tmp/talverine-slurm-cleanup.XXXXXX)
chmod 755 "$fake"
trap 'rm -rf "$fake"' EXIT
marker=600.4242  # the never-ending season: sleep with a time of its own, to be found by
mkdir "$fake/bin"
cat >"$fake/bin/talverine-batch" <<EOF
#!/bin/sh
[ -n "\${SLURM_JOB_ID:-}" ] && exec sleep $marker
exec '$bin/talverine-batch' "\$@"
EOF
chmod 755 "$fake/bin/talverine-batch"
ln -s "$bin/talverine" "$fake/bin/talverine"

slurm_pids() { (pgrep -x slurmstepd; pgrep -x slurmctld; pgrep -x slurmd) | sort -u || true; }
before=$(slurm_pids)
"$root/tests/cluster/slurm_array.sh" "$fake" >"$fake/log" 2>&1 &
test_pid=$!
for _ in $(seq 300); do
  [ "$(pgrep -c -x -f "sleep $marker" || true)" -ge 4 ] && break
  kill -0 "$test_pid" 2>/dev/null || break
  sleep 0.2
done
if [ "$(pgrep -c -x -f "sleep $marker" || true)" -lt 4 ]; then
  echo "the four tasks never ran:"
  cat "$fake/log"
  kill "$test_pid" 2>/dev/null || true
  wait "$test_pid" || true
  exit 1
fi
kill -TERM "$test_pid"
wait "$test_pid" || true

# What is left: the tasks' seasons, and Slurm processes that were not there before the test
# (slurmstepd, the daemons). Anything found is named, stopped by its pid, and fails the test.
left=$( (pgrep -x -f "sleep $marker" || true; comm -13 <(echo "$before") <(slurm_pids)) | grep . ||
  true)
if [ -n "$left" ]; then
  echo "left behind by an interrupted slurm_array.sh:"
  # shellcheck disable=SC2086  # one pid a word
  ps -o pid,cmd -p $left
  # shellcheck disable=SC2086
  kill -KILL $left 2>/dev/null || true
  exit 1
fi
ls -d /tmp/talverine-slurm.* >/dev/null 2>&1 && {
  echo "slurm_array.sh left its folder:" /tmp/talverine-slurm.*
  exit 1
}
echo "slurm array stopped while its tasks ran: jobs cancelled, every daemon stopped, nothing left"
