#!/usr/bin/env bash
# The program and the Qt-free core (estimation, raster, layout encoding) cross-built for 32-bit
# Windows with Debian's mingw-w64 g++ for i686, the core's tests with GoogleTest from its Debian
# sources; ctest runs the tests under Wine's 32-bit loader, in a 32-bit Wine prefix of the build's
# own (build/windows-i686/wineprefix) and with no display; last, the program's installer for
# 32-bit Windows, build/windows-i686/monte-carlo-pi-VERSION-windows-x86.msi (scripts/windows-msi.sh),
# installed and removed silently in a new 32-bit prefix (build/windows-i686/installer-prefix; the
# 64-bit installer's tests under Wine go further, in scripts/windows-test.sh). Installs what is
# missing first, the host's g++ too (the build runs tools of its own, built for this machine);
# ends the prefixes' Wine servers and services when it ends.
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
installer_prefix=$PWD/build/windows-i686/installer-prefix
# The build, too, runs the tests under Wine, to list them.
trap 'end_wine_server "$prefix"; end_wine_server "$installer_prefix"' EXIT

cmake --workflow --preset windows-i686

scripts/windows-msi.sh windows-i686

echo "== the 32-bit installer under 32-bit Wine"
msi=build/windows-i686/monte-carlo-pi-$release_version-windows-x86.msi
code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
# msiexec with no display and no menu entries made on this machine, then the registry as saved
# once the prefix's server has ended.
msiexec_quietly() {
    local status=0
    WINEPREFIX=$installer_prefix WINEARCH=win32 WINEDEBUG=-all DISPLAY='' \
        WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' \
        /usr/lib/wine/wine msiexec "$@" /qn </dev/null >/dev/null 2>&1 || status=$?
    WINEPREFIX=$installer_prefix /usr/lib/wine/wineserver -w
    if [ "$status" -ne 0 ]; then
        echo "windows-i686-test: msiexec $* /qn failed (exit code $status)"
        exit 1
    fi
}
installed() {
    find "$installer_prefix/drive_c" -iname '*monte*'
    grep -i -E "monte carlo|monte-carlo|${code//[\{\}]/}" "$installer_prefix"/{system,user}.reg ||
        true
}
rm -rf "$installer_prefix"
msiexec_quietly /i "$msi"
if [ ! -f "$installer_prefix/drive_c/Program Files/Monte Carlo Pi/monte-carlo-pi.exe" ] ||
    ! grep -q -F "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\$code]" \
        "$installer_prefix/system.reg"; then
    echo "windows-i686-test: $msi did not install the program for all users:"$'\n'"$(installed)"
    exit 1
fi
msiexec_quietly /x "$msi"
left=$(installed)
if [ -n "$left" ]; then
    echo "windows-i686-test: removing $msi left"$'\n'"$left"
    exit 1
fi
echo "windows-i686-test: $msi installs and is removed without a trace"
