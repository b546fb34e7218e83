#!/usr/bin/env bash
# Rewrites the golden copies under tests/golden/<case>/ from the current program: builds,
# runs the golden cases with TALVERINE_UPDATE_GOLDEN=1, then shows what changed. Review
# every changed file before committing it, and give the reason in the commit message.
set -euo pipefail
cd "$(dirname "$0")/../.."
make all >/dev/null
TALVERINE_UPDATE_GOLDEN=1 build/bin/talverine_tests --gtest_filter='Cases/Golden.*:PlotExample.TheHpglFileIsTheGolden*' "$@"
git status --short tests/golden
