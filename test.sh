#!/usr/bin/env bash
# Builds MarkerSmith with its tests (installing what is missing) and runs
# every test: unit, app-layer, end-to-end, and the fuzz corpus replay.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
cmake -S . -B build -G Ninja -DMARKSMITH_BUILD_TESTS=ON -DMARKSMITH_BUILD_BENCH=ON >/dev/null
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [[ -x fuzz/replay.sh ]]; then
  fuzz/replay.sh
fi
