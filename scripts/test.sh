#!/usr/bin/env bash
# Installs what is missing, builds everything with the default preset and runs every test.
# Extra arguments go to ctest (e.g. -R Hooks). PRESET=asan or PRESET=tsan runs a sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-default}
scripts/setup.sh
cmake --preset "$preset" -DZN_ONLY_AREAS= >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" "$@"
