#!/usr/bin/env bash
# clang-tidy over src/ with the checked-in configuration; any finding fails.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${tidy_packages[@]}"

configure_and_build release layout_compiler ui >/dev/null # generated sources
# Every source of src/ that the Linux build compiles. The Windows-only ones (*_win32.cpp, the
# component library's win32/ back end but for its standard C++ helpers) are left to the Windows
# build (warnings as errors there): this clang-tidy reads the Linux build's commands and has no
# Windows headers.
grep -o '"file": "[^"]*"' build/release/compile_commands.json | sed 's/^"file": "//; s/"$//' |
    grep "^$PWD/src/" | sort -u | tr '\n' '\0' |
    xargs -0 -P "$jobs" -n 1 clang-tidy -p build/release --quiet
echo "clang-tidy: no findings"
