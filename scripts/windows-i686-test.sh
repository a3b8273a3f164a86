#!/usr/bin/env bash
# The program and the Qt-free core (estimation, raster, layout encoding) cross-built for 32-bit
# Windows with Debian's mingw-w64 g++ for i686, the core's tests with GoogleTest from its Debian
# sources; ctest runs the tests under Wine's 32-bit loader, in a 32-bit Wine prefix of the build's
# own (build/windows-i686/wineprefix) and with no display; last, the program's installer for
# 32-bit Windows, build/windows-i686/monte-carlo-pi-VERSION-windows-x86.msi (scripts/windows-msi.sh).
# Installs what is missing first, the host's g++ too (the build runs tools of its own, built for
# this machine); ends the prefix's Wine server and services when it ends.
source "$(dirname "$0")/prelude.sh"

# Wine's 32-bit half is a package of Debian's i386 architecture (wine32:i386), which dpkg installs
# only once that architecture is added. It is added only where it is missing: from then on every
# apt-get update reads the i386 package lists too, and installing an i386 library can upgrade its
# amd64 twin to the same version.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture to dpkg, for Wine's 32-bit half"
    as_root dpkg --add-architecture i386
fi
ensure_packages cmake ninja-build g++ "${windows32_packages[@]}"
prefix=$PWD/build/windows-i686/wineprefix
trap 'end_wine_server "$prefix"' EXIT # the build, too, runs the tests under Wine, to list them

cmake --workflow --preset windows-i686

scripts/windows-msi.sh windows-i686
