#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target monte-carlo-pi
exec build/release/monte-carlo-pi
