#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60) from its corpus folder
# under build-fuzz/corpus/<target>. Extra arguments go to every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_PER_TARGET:-60}
scripts/setup.sh
cmake --preset fuzz -DZN_ONLY_AREAS= >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target tar_reader_fuzzer entry_name_fuzzer font_file_fuzzer
# The font fuzzer starts from real fonts of the packages the setup script installs.
mkdir -p build-fuzz/corpus/font_file_fuzzer
cp -n /usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  build-fuzz/corpus/font_file_fuzzer/
for fuzzer in tar_reader_fuzzer entry_name_fuzzer font_file_fuzzer; do
  corpus=build-fuzz/corpus/$fuzzer
  mkdir -p "$corpus"
  # The reader extracts into scratch folders; memory-backed ones keep it fast.
  TMPDIR=${TMPDIR:-/dev/shm} "build-fuzz/bin/$fuzzer" -max_total_time="$seconds" "$corpus" "$@"
done
