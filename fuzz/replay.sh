#!/usr/bin/env bash
# Builds the fuzz targets with clang and replays each target's stored corpus
# once (no new inputs), so every reader is checked under ASan/UBSan on every
# test run. To fuzz for longer, run a target yourself, e.g.
#   build-fuzz/fuzz/fuzz_wav_reader -max_total_time=600 fuzz/corpus/fuzz_wav_reader
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARKSMITH_BUILD_FUZZ=ON -DMARKSMITH_CORE_ONLY=ON -DMARKSMITH_BUILD_TESTS=OFF -DMARKSMITH_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz
shopt -s nullglob
status=0
for target in build-fuzz/fuzz/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/$name"
  [[ -d "$corpus" ]] || { echo "no corpus for $name"; status=1; continue; }
  if "$target" -runs=0 "$corpus" >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz corpus $name: passed ($(ls "$corpus" | wc -l) inputs)"
  else
    echo "fuzz corpus $name: FAILED"; tail -40 "build-fuzz/$name.log"; status=1
  fi
done
exit $status
