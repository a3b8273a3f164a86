#!/usr/bin/env bash
# The Windows program as a zip for Windows users: build/windows/monte-carlo-pi-VERSION-windows-x86_64.zip
# holds one folder with the executable (stripped of its debugging information), the licence and a
# short readme (data/windows/README.txt.in, with Windows' line ends). Builds the program with the
# `windows` preset first. The same sources give the same zip byte for byte, however often
# relinked: the files' times and the executable's link time (strip takes SOURCE_DATE_EPOCH) are
# the release's date, their order and modes are fixed, and no extra attributes are stored. Then
# checks it: exactly those files, the readme's line ends, the executable's resources (icon,
# layout, manifest) and that it imports no DLL beyond Windows' own. Last, the installer beside it,
# build/windows/monte-carlo-pi-VERSION-windows-x86_64.msi (scripts/windows-msi.sh). Installs what
# is missing first.
source "$(dirname "$0")/prelude.sh"
ensure_packages cmake ninja-build "${windows_packages[@]}"

configure_and_build windows monte-carlo-pi
# program=... (written by the build)
source build/windows/windows-programs.sh
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$release_epoch}
export TZ=UTC # zip keeps local times

name=monte-carlo-pi-$release_version-windows-x86_64
zip_file=$PWD/build/windows/$name.zip
work=build/windows/package
rm -rf "$work" "$zip_file"
mkdir -p "$work/$name"
x86_64-w64-mingw32-strip -o "$work/$name/monte-carlo-pi.exe" "$program"
cp LICENSE "$work/$name/LICENSE.txt"
# Windows' own editors expect CR LF line ends.
sed -e "s/@version@/$release_version/g" -e 's/$/\r/' data/windows/README.txt.in \
    >"$work/$name/README.txt"
chmod 0755 "$work/$name/monte-carlo-pi.exe"
chmod 0644 "$work/$name/LICENSE.txt" "$work/$name/README.txt"
chmod 0755 "$work/$name"
touch -h -d "@$SOURCE_DATE_EPOCH" "$work/$name" "$work/$name"/*
files=("$name/monte-carlo-pi.exe" "$name/LICENSE.txt" "$name/README.txt")
(cd "$work" && zip -q -X -9 "$zip_file" "$name/" "${files[@]}")

# The check: the files, the readme's line ends, the resources, the imports.
listed=$(unzip -Z1 "$zip_file")
expected=$(printf '%s\n' "$name/" "${files[@]}")
if [ "$listed" != "$expected" ]; then
    echo "windows-package: the zip holds"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"
    exit 1
fi
# Each line of the readme ends in CR LF, with no CR elsewhere and no blank left to fill in.
faults=$(unzip -p "$zip_file" "$name/README.txt" | grep -n -v $'^[^\r@]*\r$' | cat -A || true)
if [ -n "$faults" ]; then
    echo "windows-package: README.txt has lines without CR LF or with a blank:"$'\n'"$faults"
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

scripts/windows-msi.sh windows
