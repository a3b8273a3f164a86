#!/usr/bin/env bash
# The Windows build: the program (build/windows/monte-carlo-pi.exe) and the Qt-free core with its
# tests, cross-built for 64-bit Windows with Debian's mingw-w64 g++ and GoogleTest from its Debian
# sources. ctest runs the core tests under Wine, in a Wine prefix of the build's own
# (build/windows/wineprefix) and with no display; then the program itself is used under Wine on
# a private Xvfb with Openbox by wine_program_tests, a Linux test program of the release build;
# last, scripts/windows-package.sh makes and checks the zip. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"

cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows

echo "== the Windows program under Wine"
cmake --preset release >/dev/null
cmake --build --preset release --target wine_program_tests
# program=... window_report=... (written by the Windows build)
source build/windows/windows-programs.sh
build/release/tests/wine_program_tests "$program" "$window_report" build/windows/wineprefix

echo "== the Windows zip"
scripts/windows-package.sh
