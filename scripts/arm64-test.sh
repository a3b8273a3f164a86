#!/usr/bin/env bash
# The Qt-free core (estimation and raster) and its tests cross-built for arm64 with Debian's
# g++-aarch64-linux-gnu and GoogleTest from its Debian sources; ctest runs the tests under
# qemu-aarch64. Installs what is missing first.
source "$(dirname "$0")/prelude.sh"
ensure_packages cmake ninja-build "${arm64_packages[@]}"

cmake --workflow --preset arm64
