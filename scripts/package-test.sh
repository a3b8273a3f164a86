#!/usr/bin/env bash
# Builds the .deb, checks what it installs (desktop entry, icon, AppStream metainfo, program),
# validates the desktop entry and the metainfo, installs the package into a scratch root and starts
# the installed program once on a private X server: a run, then the close box, exit code 0.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"

id=org.montecarlopi.MonteCarloPi
desktop-file-validate "data/$id.desktop"
appstreamcli validate --no-net "data/$id.metainfo.xml"

cmake --preset release >/dev/null
cmake --build --preset release --target monte-carlo-pi ui_tests
rm -rf build/package && mkdir -p build/package
cmake --install build/release --prefix "$PWD/build/package/prefix" >/dev/null
for file in bin/monte-carlo-pi "share/applications/$id.desktop" \
    "share/icons/hicolor/scalable/apps/$id.svg" "share/metainfo/$id.metainfo.xml"; do
    test -f "build/package/prefix/$file" || { echo "cmake --install lacks $file"; exit 1; }
done
(cd build/release && cpack -G DEB -B ../package >/dev/null)
deb=$(ls build/package/*.deb)
echo "built $deb"

root=build/package/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/monte-carlo-pi "usr/share/applications/$id.desktop" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/metainfo/$id.metainfo.xml"; do
    test -f "$root/$file" || { echo "the package lacks $file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
dpkg-deb -f "$deb" Depends

MC_PROGRAM_UNDER_TEST="$PWD/$root/usr/bin/monte-carlo-pi" \
    build/release/tests/ui_tests --gtest_filter='Program.ARunThenClose*:Program.EndsWith*'
echo "package test: passed"
