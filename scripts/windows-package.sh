#!/usr/bin/env bash
# The Windows program as a zip for Windows users: build/windows/monte-carlo-pi-VERSION-windows-x86_64.zip
# holds one folder with the executable (stripped of its debugging information), the licence and a
# short readme. Builds the program with the `windows` preset first. The same sources give the
# same zip byte for byte, however often relinked: the files' times and the executable's link
# time (strip takes SOURCE_DATE_EPOCH) are the changelog's date, their order and modes are fixed,
# and no extra attributes are stored. Then checks it: exactly those files, the executable's
# resources (icon, layout, manifest) and that it imports no DLL beyond Windows' own. Installs
# what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh cmake ninja-build "${windows_packages[@]}"

cmake --preset windows >/dev/null
cmake --build --preset windows --target monte-carlo-pi
# program=... version=... (written by the build)
source build/windows/windows-programs.sh

# The release date: the date of the changelog's newest entry.
changelog_date=$(sed -n 's/^ -- .*>  //p' debian/changelog | head -1)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date -u -d "$changelog_date" +%s)}
export TZ=UTC # zip keeps local times

name=monte-carlo-pi-$version-windows-x86_64
zip_file=$PWD/build/windows/$name.zip
work=build/windows/package
rm -rf "$work" "$zip_file"
mkdir -p "$work/$name"
x86_64-w64-mingw32-strip -o "$work/$name/monte-carlo-pi.exe" "$program"
cp LICENSE "$work/$name/LICENSE.txt"
cat >"$work/$name/README.txt" <<EOF
Monte Carlo pi $version for 64-bit Windows

A small desktop program that estimates the area of a circle and the number pi by the Monte Carlo
method and shows the experiment as a picture: type a radius R (in pixels, up to 100 fits the
picture) and a number of random points N, then press the button. The picture shows the square of
side 2R, its inscribed circle and the N points; S is the area estimate 4 R^2 M / N and Pi the
estimate 4 M / N, M being the points that fall inside or on the circle.

Running it: unpack the folder anywhere and double-click monte-carlo-pi.exe. It needs no
installation and no other files, reads and writes no files and keeps no settings; delete the
folder to remove it. Windows may say it protected your PC from an unrecognised app, because the
program is not signed: choose "More info", then "Run anyway".

Licence: MIT, see LICENSE.txt.
EOF
chmod 0755 "$work/$name/monte-carlo-pi.exe"
chmod 0644 "$work/$name/LICENSE.txt" "$work/$name/README.txt"
chmod 0755 "$work/$name"
touch -h -d "@$SOURCE_DATE_EPOCH" "$work/$name" "$work/$name"/*
files=("$name/monte-carlo-pi.exe" "$name/LICENSE.txt" "$name/README.txt")
(cd "$work" && zip -q -X -9 "$zip_file" "$name/" "${files[@]}")

# The check: the files, the resources, the imports.
listed=$(unzip -Z1 "$zip_file")
expected=$(printf '%s\n' "$name/" "${files[@]}")
if [ "$listed" != "$expected" ]; then
    echo "windows-package: the zip holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"
    exit 1
fi
resources=$(wrestool -l "$work/$name/monte-carlo-pi.exe")
for resource in "type=group_icon" "--name='TFORM1'" "--type=24 "; do
    if ! grep -q -F -- "$resource" <<<"$resources"; then
        echo "windows-package: the executable has no resource $resource:"$'\n'"$resources"
        exit 1
    fi
done
# Windows' own DLLs: the system's and the C runtime that every Windows has (msvcrt.dll); no
# libstdc++, libgcc or winpthread DLL.
own_dlls='^(kernel32|user32|gdi32|comctl32|uxtheme|advapi32|shell32|ole32|oleaut32|msvcrt|ucrtbase|ntdll|ws2_32|version|bcrypt|shlwapi|dwmapi|imm32|comdlg32)\.dll$|^api-ms-win-'
imports=$(x86_64-w64-mingw32-objdump -p "$work/$name/monte-carlo-pi.exe" |
    sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
foreign=$(grep -v -E "$own_dlls" <<<"$imports" || true)
if [ -n "$foreign" ]; then
    echo "windows-package: the executable imports DLLs that Windows does not have:"$'\n'"$foreign"
    exit 1
fi
echo "windows-package: $zip_file ($(stat -c %s "$zip_file") bytes), imports" $imports
