#!/usr/bin/env bash
# The Debian package, built the Debian way twice from copies of the source in two different
# directories: lintian finds no tag at all, down to the pedantic ones, the two builds give
# byte-identical .deb files, and the package, installed into a scratch root, puts every file in
# place, they validate, the installed program starts and does a run, and purging it leaves nothing
# behind.
# Also checks what `cmake --install` installs.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"

id=org.montecarlopi.MonteCarloPi
installed_files=(usr/bin/monte-carlo-pi "usr/share/applications/$id.desktop"
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "usr/share/metainfo/$id.metainfo.xml"
    usr/share/man/man1/monte-carlo-pi.1.gz usr/share/doc/monte-carlo-pi/copyright
    usr/share/doc/monte-carlo-pi/changelog.gz)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
out=$PWD/build/package
rm -rf "$out" && mkdir -p "$out"

echo "== versions"
# The changelog's version and date are the release's everywhere else that names them.
newest_release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
    "data/$id.metainfo.xml" | head -n 1)
cmake_version=$(sed -n 's/^project(monte_carlo_pi VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
man_version=$(sed -n 's/^\.TH [^ ]* 1 [^ ]* "monte-carlo-pi \([^"]*\)".*/\1/p' docs/monte-carlo-pi.1)
echo "changelog: $release_version $release_date; metainfo: $newest_release;" \
    "CMake: $cmake_version; manual page: $man_version"
[ "$newest_release" = "$release_version $release_date" ] &&
    [ "$cmake_version" = "$release_version" ] && [ "$man_version" = "$release_version" ] ||
    { echo "the versions disagree"; exit 1; }

echo "== cmake --install"
configure_and_build release monte-carlo-pi ui_tests
cmake --install build/release --prefix "$out/prefix" >/dev/null
for file in "${installed_files[@]:0:4}" share/man/man1/monte-carlo-pi.1; do
    file=${file#usr/}
    test -f "$out/prefix/$file" || { echo "cmake --install lacks $file"; exit 1; }
done

# The source as it stands (tracked and new files, nothing ignored), copied into directory $1;
# outside a git checkout, everything but what .gitignore names at the top (the build directory,
# what a dpkg-buildpackage in the tree itself leaves in debian/).
copy_source() {
    mkdir -p "$1"
    if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        tar --anchored --exclude-from=<(sed -n 's|^/\(.*[^/]\)/*$|./\1|p' .gitignore) -cf - . |
            tar -xf - -C "$1"
        return
    fi
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xf - -C "$1"
}

# dpkg-buildpackage in directory $1 with the further options $2...; its log goes to $1/../build.log.
build_package() {
    local dir=$1
    shift
    local start=$SECONDS
    if ! (cd "$dir" && dpkg-buildpackage -us -uc -J"$jobs" "$@") >"$dir/../build.log" 2>&1; then
        tail -n 150 "$dir/../build.log"
        echo "dpkg-buildpackage $* failed in $dir (whole log: $dir/../build.log)"
        exit 1
    fi
    echo "built in $dir in $((SECONDS - start)) s"
}

# The first build is the full one: source and binary packages, with the tests in dh_auto_test.
# The second, in a directory of another name and depth, with another time zone, locale and umask,
# skips the tests (nocheck), which must not change the package either.
echo "== first build (with the tests)"
copy_source "$out/one/monte-carlo-pi"
build_package "$out/one/monte-carlo-pi"
grep -E '^[0-9]+% tests passed' "$out/one/build.log"
echo "== second build (nocheck)"
copy_source "$out/two/elsewhere/monte-carlo-pi-$release_version"
(umask 0002 && TZ=Asia/Kathmandu LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck \
    build_package "$out/two/elsewhere/monte-carlo-pi-$release_version" --build=binary)

echo "== lintian"
# Every tag fails, down to the pedantic and experimental ones; debian/source/lintian-overrides
# names the few that are wrong for this package, and why. Debian 12's lintian knows Debian Policy
# up to 4.6.2 and takes the newer Standards-Version that Debian 13's lintian checks the package
# against for a warning (newer-standards-version), asking for a newer lintian.
suppressed=()
[ "$codename" != bookworm ] || suppressed=(--suppress-tags newer-standards-version)
status=0
lintian --pedantic --display-info --display-experimental "${suppressed[@]}" \
    --fail-on error,warning,info,pedantic,experimental \
    "$out/one/monte-carlo-pi_${release_version}_$arch.changes" >"$out/lintian.txt" 2>&1 || status=$?
grep -v "^running with root privileges" "$out/lintian.txt" || true
[ "$status" -eq 0 ] || { echo "lintian found a tag"; exit 1; }

echo "== reproducibility"
for package in monte-carlo-pi monte-carlo-pi-dbgsym; do
    deb=${package}_${release_version}_$arch.deb
    if ! cmp "$out/one/$deb" "$out/two/elsewhere/$deb"; then
        md5sum "$out/one/$deb" "$out/two/elsewhere/$deb"
        diff <(dpkg-deb -c "$out/one/$deb") <(dpkg-deb -c "$out/two/elsewhere/$deb") || true
        echo "the two builds differ: $deb"
        exit 1
    fi
    echo "identical: $deb ($(sha256sum <"$out/one/$deb" | cut -c1-16)...)"
done
deb=$out/one/monte-carlo-pi_${release_version}_$arch.deb

echo "== the installed package"
apt-get --simulate --quiet=2 install "$deb" >/dev/null # its dependencies can be met
# dpkg's own database in a scratch root; the package's libraries come from this machine.
root=$out/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# dpkg looks for ldconfig and start-stop-daemon on PATH, which for a user other than root often
# lacks the sbin folders. What it says about the dependencies the scratch root lacks is noise
# unless it fails.
scratch_dpkg() {
    PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" \
        dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@" >/dev/null
}
said=$(scratch_dpkg --install "$deb" 2>&1) || { echo "$said"; echo "dpkg could not install $deb"; exit 1; }
for file in "${installed_files[@]}"; do
    test -f "$root/$file" || { echo "the package lacks $file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"
# The manual page formats without a single warning.
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$root/usr/share/man/man1/monte-carlo-pi.1.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || { echo "$man_warnings"; exit 1; }
grep -q '^License: Expat' "$root/usr/share/doc/monte-carlo-pi/copyright"
# The autopkgtest tests, on the scratch root, with the ui_tests built above.
MC_INSTALL_ROOT=$root debian/tests/window-class
MC_INSTALL_ROOT=$root debian/tests/manual-page
MC_INSTALL_ROOT=$root MC_UI_TESTS=$PWD/build/release/tests/ui_tests debian/tests/program-run

scratch_dpkg --purge monte-carlo-pi
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" \
    -not -path "$root/var/lib/dpkg" -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || { echo "purge left behind:"; echo "$left"; exit 1; }
cp "$deb" "$out/"
echo "package test: passed ($out/$(basename "$deb"))"
