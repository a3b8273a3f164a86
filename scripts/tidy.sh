#!/usr/bin/env bash
# clang-tidy over src/ with the checked-in configuration; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}" "${tidy_packages[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --target layout_compiler ui >/dev/null # generated sources
# Every source of src/ that the Linux build compiles. The Windows-only ones (*_win32.cpp, the
# component library's win32/ back end but for its standard C++ helpers) are left to the Windows
# build (warnings as errors there): this clang-tidy reads the Linux build's commands and has no
# Windows headers.
grep -o '"file": "[^"]*"' build/release/compile_commands.json | sed 's/^"file": "//; s/"$//' |
    grep "^$PWD/src/" | sort -u | tr '\n' '\0' |
    xargs -0 -P "$(nproc)" -n 1 clang-tidy -p build/release --quiet
echo "clang-tidy: no findings"
