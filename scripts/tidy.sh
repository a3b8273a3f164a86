#!/usr/bin/env bash
# clang-tidy over src/ with the checked-in configuration; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}" "${tidy_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target layout_compiler ui >/dev/null # generated sources
find src -name '*.cpp' -print0 | xargs -0 -P "$(nproc)" -n 1 clang-tidy -p build/release --quiet
echo "clang-tidy: no findings"
