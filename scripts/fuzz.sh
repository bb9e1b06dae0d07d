#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) from its corpus folder
# under build-fuzz/corpus/<target>. Extra arguments go to every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_PER_TARGET:-60}
scripts/setup.sh
cmake --preset fuzz -DZN_ONLY_AREAS= >/dev/null
fuzzers=(tar_reader_fuzzer entry_name_fuzzer song_answer_fuzzer song_card_file_fuzzer)
cmake --build --preset fuzz -j "$(nproc)" --target "${fuzzers[@]}"
declare -A seeds=([song_answer_fuzzer]=fuzz/songcard/seeds/answer [song_card_file_fuzzer]=fuzz/songcard/seeds/card)
for fuzzer in "${fuzzers[@]}"; do
  corpus=build-fuzz/corpus/$fuzzer
  mkdir -p "$corpus"
  # The reader extracts into scratch folders; memory-backed ones keep it fast.
  TMPDIR=${TMPDIR:-/dev/shm} "build-fuzz/bin/$fuzzer" -max_total_time="$seconds" "$corpus" ${seeds[$fuzzer]:-} "$@"
done
