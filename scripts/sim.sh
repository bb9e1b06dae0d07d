#!/usr/bin/env bash
# Installs what is missing, builds the simulator and runs its built-in scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default -DZN_ONLY_AREAS= >/dev/null
cmake --build --preset default -j "$(nproc)" --target zephyrnook-sim
exec build/bin/zephyrnook-sim "$@"
