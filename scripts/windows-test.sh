#!/usr/bin/env bash
# The Windows build: the program (build/windows/monte-carlo-pi.exe) and the Qt-free core with its
# tests, cross-built for 64-bit Windows with Debian's mingw-w64 g++ and GoogleTest from its Debian
# sources. ctest runs the core tests under Wine, in a Wine prefix of the build's own
# (build/windows/wineprefix) and with no display; then the program itself is used under Wine on
# a private Xvfb with Openbox by wine_program_tests, a Linux test program of the release build;
# then scripts/windows-package.sh makes and checks the zip and the installer (MSI); last,
# wine_installer_tests installs the MSI silently into a new Wine prefix of its own
# (build/windows/installer-prefix) over one of the same program with a lower version, starts the
# program from its Start-menu entry and removes it again. Installs what is missing first; ends the
# prefixes' Wine servers and services when it ends.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}"
prefix=$PWD/build/windows/wineprefix
installer_prefix=$PWD/build/windows/installer-prefix
trap 'end_wine_server "$prefix"; end_wine_server "$installer_prefix"' EXIT

cmake --workflow --preset windows

echo "== the Windows program under Wine"
configure_and_build release wine_program_tests wine_installer_tests
# program=... window_report=... (written by the Windows build)
source build/windows/windows-programs.sh
build/release/tests/wine_program_tests "$program" "$window_report" "$prefix"

echo "== the Windows zip and installer"
scripts/windows-package.sh

echo "== the Windows installer under Wine"
older_version=0.9.0
if ! dpkg --compare-versions "$older_version" lt "$release_version"; then
    echo "windows-test: the release $release_version is not newer than $older_version" >&2
    exit 1
fi
older=build/windows/older-installer
rm -rf "$older" "$installer_prefix"
scripts/windows-msi.sh windows "$older_version" "$older"
build/release/tests/wine_installer_tests \
    "build/windows/monte-carlo-pi-$release_version-windows-x86_64.msi" \
    "$older/monte-carlo-pi-$older_version-windows-x86_64.msi" "$window_report" "$installer_prefix"
