#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS_PER_TARGET (default 60), starting from
# the repository's seeds (fuzz/seeds/<target>) and the inputs earlier runs found (build-fuzz/corpus/<target>,
# where new ones go). FUZZERS picks targets (default: all). Extra arguments go to every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SECONDS_PER_TARGET:-60}
fuzzers=${FUZZERS:-tar_reader entry_name property_list color_archive revoke song_answer song_card_file font_file provisioning_profile}
scripts/setup.sh
cmake --preset fuzz -DZN_ONLY_AREAS= >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target $(printf '%s_fuzzer ' $fuzzers)
# The font fuzzer starts from real fonts, a TrueType and a CFF one, of the packages setup.sh installs.
mkdir -p build-fuzz/corpus/font_file
cp -n /usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  build-fuzz/corpus/font_file/
for fuzzer in $fuzzers; do
  corpus=build-fuzz/corpus/$fuzzer
  mkdir -p "$corpus"
  options=()
  for dictionary in fuzz/*/"$fuzzer.dict"; do
    [[ -e $dictionary ]] && options+=(-dict="$dictionary")
  done
  # The tar reader extracts into scratch folders; memory-backed ones keep it fast.
  TMPDIR=${TMPDIR:-/dev/shm} "build-fuzz/bin/${fuzzer}_fuzzer" -max_total_time="$seconds" "${options[@]}" \
    "$corpus" $([[ -d fuzz/seeds/$fuzzer ]] && echo "fuzz/seeds/$fuzzer") "$@"
done
