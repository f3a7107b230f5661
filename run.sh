#!/usr/bin/env bash
# Builds MarkerSmith (installing what is missing) and starts it with the
# given files and switches, e.g. ./run.sh take1.wav -r
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DMARKSMITH_BUILD_TESTS=OFF -DMARKSMITH_BUILD_BENCH=OFF >/dev/null
cmake --build build --target marksmith
exec build/marksmith "$@"
