#!/usr/bin/env bash
# The Windows build: the program (build/windows/monte-carlo-pi.exe) and the Qt-free core with its
# tests, cross-built for 64-bit Windows with Debian's mingw-w64 g++ and GoogleTest from its Debian
# sources. ctest runs the core tests under Wine, in a Wine prefix of the build's own
# (build/windows/wineprefix) and with no display; then the program itself is used under Wine on
# a private Xvfb with Openbox by wine_program_tests, a Linux test program of the release build;
# last, scripts/windows-package.sh makes and checks the zip. Installs what is missing first; ends
# the prefix's Wine server and services when it ends.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
prefix=$PWD/build/windows/wineprefix
trap 'end_wine_server "$prefix"' EXIT

cmake --workflow --preset windows

echo "== the Windows program under Wine"
configure_and_build release wine_program_tests
# program=... window_report=... (written by the Windows build)
source build/windows/windows-programs.sh
build/release/tests/wine_program_tests "$program" "$window_report" "$prefix"

echo "== the Windows zip"
scripts/windows-package.sh
