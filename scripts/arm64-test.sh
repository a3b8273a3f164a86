#!/usr/bin/env bash
# The Qt-free core (estimation and raster) and its tests cross-built for arm64 with Debian's
# g++-aarch64-linux-gnu and GoogleTest from its Debian sources; ctest runs the tests under
# qemu-aarch64. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh cmake ninja-build "${arm64_packages[@]}"

cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64
