#!/usr/bin/env bash
# The program and the Qt-free core (estimation, raster, layout encoding) cross-built for 32-bit
# Windows with Debian's mingw-w64 g++ for i686, the core's tests with GoogleTest from its Debian
# sources; ctest runs the tests under Wine's 32-bit loader, in a 32-bit Wine prefix of the build's
# own (build/windows-i686/wineprefix) and with no display. Installs what is missing first, the
# host's g++ too (the build runs tools of its own, built for this machine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# Wine's 32-bit half is a package of Debian's i386 architecture (wine32:i386), which dpkg installs
# only once that architecture is added. It is added only where it is missing: from then on every
# apt-get update reads the i386 package lists too, and installing an i386 library can upgrade its
# amd64 twin to the same version.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Adding the i386 architecture to dpkg, for Wine's 32-bit half"
    "${as_root[@]}" dpkg --add-architecture i386
fi
scripts/ensure-packages.sh cmake ninja-build g++ "${windows32_packages[@]}"

cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686
ctest --preset windows-i686
