#!/usr/bin/env bash
# The Qt-free core (estimation, raster, layout encoding) and its tests cross-built for 64-bit
# Windows with Debian's mingw-w64 g++ and GoogleTest from its Debian sources; ctest runs the tests
# under Wine, in a Wine prefix of the build's own (build/windows/wineprefix) and with no display.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh cmake ninja-build "${windows_packages[@]}"

cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows
