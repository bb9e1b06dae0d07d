#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS_PER_TARGET (default 60), starting from
# the repository's seeds (fuzz/seeds/<target>) and the inputs earlier runs found (build-fuzz/corpus/<target>,
# where new ones go). FUZZERS picks targets (default: all). Extra arguments go to every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_PER_TARGET:-60}
fuzzers=${FUZZERS:-tar_reader entry_name property_list color_archive}
scripts/setup.sh
# The readers need neither UIKit nor the rest of the device.
cmake --preset fuzz -DZN_ONLY_AREAS="objc;foundation;text;dispatch;files;formats;defaults;services" >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target $(printf '%s_fuzzer ' $fuzzers)
for fuzzer in $fuzzers; do
  corpus=build-fuzz/corpus/$fuzzer
  mkdir -p "$corpus"
  options=()
  for dictionary in fuzz/*/"$fuzzer.dict"; do
    [[ -e $dictionary ]] && options+=(-dict="$dictionary")
  done
  # The tar reader extracts into scratch folders; memory-backed ones keep it fast.
  TMPDIR=${TMPDIR:-/dev/shm} "build-fuzz/bin/${fuzzer}_fuzzer" -max_total_time="$seconds" "${options[@]}" \
    "$corpus" "fuzz/seeds/$fuzzer" "$@"
done
