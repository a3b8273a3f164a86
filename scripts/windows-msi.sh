#!/usr/bin/env bash
# windows-msi.sh PRESET [VERSION [FOLDER]]: the Windows installer of the program that the preset
# `windows` (64-bit) or `windows-i686` (32-bit) has built, made with Debian's wixl from
# data/windows/monte-carlo-pi.wxs: FOLDER/monte-carlo-pi-VERSION-windows-ARCH.msi, ARCH x86_64 or
# x86, FOLDER the preset's build folder and VERSION the release's unless given (the installer's
# test makes an older one to upgrade from). Holds the executable stripped of its debugging
# information, as in the zip, and the licence.
#
# The same sources give the same MSI byte for byte: the product code is made from the version and
# the architecture, the package code from those and the packed files, the component codes by
# wixl from the install paths; the cabinet keeps the files' times, which are the release's; and
# the summary's two times, which wixl takes from the clock, are the release's time too (wixl runs
# under faketime). Then checks it: the product's name, version and codes, the files and the
# Start-menu entry. Installs what is missing first.
source "$(dirname "$0")/prelude.sh"
ensure_packages wixl msitools faketime

preset=${1:?usage: windows-msi.sh PRESET [VERSION [FOLDER]]}
version=${2:-$release_version}
folder=${3:-build/$preset}
# Each architecture's names: ours (in the file's name), wixl's, the platform as Windows Installer
# reads it from the summary's template, the Program Files folder, whether the components are
# 64-bit; and its strip.
case $preset in
    windows)
        arch=x86_64 wixl_arch=x64 platform=x64 program_files=ProgramFiles64Folder win64=yes
        strip=x86_64-w64-mingw32-strip
        ;;
    windows-i686)
        arch=x86 wixl_arch=x86 platform=Intel program_files=ProgramFilesFolder win64=no
        strip=i686-w64-mingw32-strip
        ;;
    *)
        echo "windows-msi: no installer for the preset $preset (windows or windows-i686)" >&2
        exit 1
        ;;
esac
# Windows Installer compares versions of three numbers, at most 255.255.65535.
if ! [[ $version =~ ^([0-9]{1,5})\.([0-9]{1,5})\.([0-9]{1,5})$ ]] ||
    ((10#${BASH_REMATCH[1]} > 255 || 10#${BASH_REMATCH[2]} > 255 ||
        10#${BASH_REMATCH[3]} > 65535)); then
    echo "windows-msi: Windows Installer takes no version $version" \
        "(three numbers, at most 255.255.65535)" >&2
    exit 1
fi
# program=... (written by the build)
source "build/$preset/windows-programs.sh"
icon=build/$preset/icon/monte-carlo-pi.ico
if [ ! -f "$icon" ]; then
    echo "windows-msi: no $icon: the program was built without its icon (rsvg-convert, icotool)" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$release_epoch}
export TZ=UTC

name=monte-carlo-pi-$version-windows-$arch
msi=$folder/$name.msi
work=$folder/msi-$version
rm -rf "$work" "$msi"
mkdir -p "$work"
"$strip" -o "$work/monte-carlo-pi.exe" "$program"
cp LICENSE "$work/LICENSE.txt"
cp "$icon" "$work/monte-carlo-pi.ico"
chmod 0644 "$work"/*
touch -d "@$SOURCE_DATE_EPOCH" "$work"/* # the cabinet keeps them

# A GUID made from a name: the name's SHA-256, marked as a name-based GUID (version 5, RFC 4122's
# variant), in capitals as Windows Installer writes GUIDs.
name_guid() {
    local hash
    hash=$(printf '%s' "$1" | sha256sum | tr a-f A-F)
    printf '%s-%s-5%s-%X%s-%s\n' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
        $((0x${hash:16:1} & 3 | 8)) "${hash:17:3}" "${hash:20:12}"
}
product_code=$(name_guid "monte-carlo-pi product $version $arch")
contents=$(sha256sum "$work"/{monte-carlo-pi.exe,LICENSE.txt,monte-carlo-pi.ico} \
    data/windows/monte-carlo-pi.wxs | cut -d' ' -f1)
package_code=$(name_guid "monte-carlo-pi package $version $arch $contents")

# wixl writes the summary's times from the clock: frozen at the release's time. It finds the
# files by paths relative to the working folder alone.
packed=$(realpath --relative-to=. "$work")
frozen=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T')
faketime -f "$frozen" wixl --arch "$wixl_arch" --output "$msi" \
    --define Version="$version" --define ProductCode="$product_code" \
    --define ProgramFilesFolder="$program_files" --define Win64="$win64" \
    --define Program="$packed/monte-carlo-pi.exe" --define Icon="$packed/monte-carlo-pi.ico" \
    --define Licence="$packed/LICENSE.txt" data/windows/monte-carlo-pi.wxs

# The name with its π: the database's strings in the Greek Windows code page (1253, which holds
# π and ASCII), and the product's name and its Start-menu entry written again. The summary (what
# Explorer shows of the file) stays ASCII, for msibuild writes its strings in UTF-8 whatever its
# code page; its package code is set, for wixl (0.101 and 0.106) draws a random one.
printf '\r\n\r\n1253\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
faketime -f "$frozen" msibuild "$msi" -i "$work/_ForceCodepage.idt" \
    -q "UPDATE \`Property\` SET \`Value\` = 'Monte Carlo π' WHERE \`Property\` = 'ProductName'" \
    -q "UPDATE \`Shortcut\` SET \`Name\` = 'MCPI|Monte Carlo π'
        WHERE \`Shortcut\` = 'start_menu_entry'" \
    -s "Monte Carlo pi $version" "Monte Carlo pi developers" "$platform;1033" "{$package_code}"
rm "$work/_ForceCodepage.idt"

# The check: what Windows Installer reads from it.
property() {
    msiinfo export "$msi" Property | tr -d '\r' | sed -n "s/^$1\t//p"
}
fail() {
    echo "windows-msi: $msi: $1" >&2
    exit 1
}
[ "$(property ProductName)" = "Monte Carlo π" ] ||
    fail "the product's name is $(property ProductName)"
[ "$(property ProductVersion)" = "$version" ] || fail "its version is $(property ProductVersion)"
[ "$(property ProductCode)" = "{$product_code}" ] ||
    fail "its product code is $(property ProductCode)"
[ "$(property ALLUSERS)" = 1 ] || fail "it does not install for all users"
files=$(msiinfo export "$msi" File | tr -d '\r' | tail -n +4 | cut -f3,4 | sort)
expected=$(printf '%s\t%s\n' LICENSE.txt "$(stat -c %s "$work/LICENSE.txt")" \
    'MCPI.EXE|monte-carlo-pi.exe' "$(stat -c %s "$work/monte-carlo-pi.exe")")
[ "$files" = "$expected" ] || fail "it holds"$'\n'"$files"$'\n'"instead of"$'\n'"$expected"
shortcut=$(msiinfo export "$msi" Shortcut | tr -d '\r' | tail -n +4 | cut -f2,3,5,9)
[ "$shortcut" = $'ProgramMenuFolder\tMCPI|Monte Carlo π\t[#program_exe]\tmonte_carlo_pi.ico' ] ||
    fail "its Start-menu entry is $shortcut"
summary=$(msiinfo suminfo "$msi")
grep -q -x -F "Revision number (UUID): {$package_code}" <<<"$summary" ||
    fail "its package code is not {$package_code}:"$'\n'"$summary"
grep -q -x -F "Template: $platform;1033" <<<"$summary" ||
    fail "it is not for the platform $platform:"$'\n'"$summary"
echo "windows-msi: $msi ($(stat -c %s "$msi") bytes), product code {$product_code}"
