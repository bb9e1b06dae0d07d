#!/usr/bin/env bash
# Builds the release preset and runs every benchmark; each prints the ratios it is judged by.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release -DZN_ONLY_AREAS= >/dev/null
cmake --build --preset release -j "$(nproc)"
for b in build-release/bin/*_bench; do "$b"; done
