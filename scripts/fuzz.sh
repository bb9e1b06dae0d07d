#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) from its corpus folder
# under build-fuzz/corpus/<target>, plus the seeds kept in fuzz/<area>/<target>_seeds where there are some.
# Extra arguments go to every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_PER_TARGET:-60}
scripts/setup.sh
cmake --preset fuzz -DZN_ONLY_AREAS= >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target tar_reader_fuzzer entry_name_fuzzer revoke_fuzzer
for fuzzer in tar_reader_fuzzer entry_name_fuzzer revoke_fuzzer; do
  corpus=build-fuzz/corpus/$fuzzer
  mkdir -p "$corpus"
  seeds=()
  for dir in fuzz/*/"${fuzzer}_seeds"; do [ -d "$dir" ] && seeds+=("$dir"); done
  # The reader extracts into scratch folders; memory-backed ones keep it fast.
  TMPDIR=${TMPDIR:-/dev/shm} "build-fuzz/bin/$fuzzer" -max_total_time="$seconds" "$corpus" "${seeds[@]}" "$@"
done
