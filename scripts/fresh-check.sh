#!/usr/bin/env bash
# What a newcomer gets: makes a minimal root of a Debian release with debootstrap (from the Debian
# mirror this machine's apt uses; the bootstrap tarball is kept in build/fresh/ for the next run),
# with apt reading the release, its updates and its security updates as an installed Debian does,
# copies a clean `git archive` of HEAD into it and there, as a normal user with passwordless sudo
# and no terminal, runs the command blocks (```sh) of README.md and docs/*.md as they are written,
# each line a command (scripts/readme-blocks.py reads and runs them).
#
#   scripts/fresh-check.sh [RELEASE [STAGE...]]
#
# RELEASE is 12 (bookworm) or 13 (trixie); without one, both, each with every stage. The stages,
# run in this order whichever are named:
#   install        the README's Install on the fresh root; after it nothing it brought may be left
#   package-tests  the installed package's tests on the Install's .deb (needs install); after them
#                  the package and autopkgtest must be gone
#   test           the Quick start's test command, again on a fresh root
#   by-hand        docs/testing.md's By hand (after test, it goes on with its release build)
#   run            the Quick start's run command: first with no display, where it must install,
#                  build and say it cannot open the window; then under xvfb-run, where the window
#                  must come up, stay up for 30 s and, closed, end it with exit code 0
# Every block must be run by some stage or be named below with the reason it is not. A failure
# names the release, the file, the section, the line and the command. Each stage's time and the
# disk the root then takes go to build/fresh/RELEASE/stages.txt, the logs beside it.
# FRESH_FUZZ_SECONDS (10 by default) is the FUZZ_SECONDS of the test command. Needs root (mounts,
# chroot): run it as root or through sudo.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${fresh_packages[@]}"
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=FRESH_FUZZ_SECONDS "$PWD/scripts/fresh-check.sh" "$@"
fi

all_stages=(install package-tests test by-hand run)
if [ $# -eq 0 ]; then
    for release in 13 12; do
        "$PWD/scripts/fresh-check.sh" "$release" || exit 1
    done
    exit 0
fi
case $1 in
    12 | bookworm) version=12 codename=bookworm ;;
    13 | trixie) version=13 codename=trixie ;;
    *) echo "fresh-check: no release $1 (12 or 13)"; exit 2 ;;
esac
shift
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for named in "${stages[@]}"; do
    [[ " ${all_stages[*]} " == *" $named "* ]] ||
        { echo "fresh-check: no stage $named (${all_stages[*]})"; exit 2; }
done
# Whether stage $1 is to be run.
runs() {
    [[ " ${stages[*]} " == *" $1 "* ]]
}
if runs package-tests && ! runs install; then
    echo "fresh-check: package-tests takes the package install builds"
    exit 2
fi
release="Debian $version ($codename)"

fresh=$PWD/build/fresh
here=$fresh/$codename
root=$here/root
tarball=$fresh/$codename-minbase.tar.gz
user=newcomer
home=/home/$user
checkout=$home/monte-carlo-pi
# The run stage's watcher of the program's window, a tool of the release build.
probe=build/release/tools/window_probe
mkdir -p "$here"
exec 9>"$here/lock"
flock -n 9 || { echo "fresh-check: another run holds $here/lock"; exit 1; }

# The site of this machine's apt sources (one-line or deb822 format, as apt reads them) for the
# suite $1: the Debian archive, or its security archive. apt names only sources whose package
# lists it has read.
apt_site() {
    apt-get indextargets --format '$(SITE)' "Release: $1" "Target-Of: deb" | sed -n 1p
}

# Everything started inside the root is ended and everything mounted there unmounted, before
# the root is removed (one file system only, never what a mount leads to).
mounts_under_root() {
    local mount
    while read -r _ mount _; do
        [[ $mount != "$root" && $mount != "$root"/* ]] || echo "$mount"
    done </proc/self/mounts | sort -ru
}
end_processes_in_root() {
    local signal pid
    for signal in TERM KILL; do
        for pid in /proc/[0-9]*; do
            if [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ]; then
                kill "-$signal" "${pid#/proc/}" 2>/dev/null || true
            fi
        done
        if [ $signal = TERM ]; then sleep 2; fi
    done
}
clean_up() {
    [ -d "$root" ] || return 0
    end_processes_in_root
    local mount
    for mount in $(mounts_under_root); do
        umount "$mount" 2>/dev/null || umount -l "$mount" || true
    done
    if [ -n "$(mounts_under_root)" ]; then
        echo "fresh-check: still mounted under $root, so it is left in place:"
        mounts_under_root
        exit 1
    fi
    rm -rf --one-file-system "$root"
}
trap clean_up EXIT

stage_start=$SECONDS
stage() {
    echo "== fresh-check: Debian $version: $1 ($((SECONDS - stage_start)) s so far)"
}
fail() {
    echo "fresh-check: $release: $1; the end of $2:"
    tail -40 "$2"
    exit 1
}
# The newcomer in the root: reads the command blocks of its copy of HEAD and runs them, or a
# command line, as scripts/readme-blocks.py says.
newcomer() {
    scripts/readme-blocks.py --root "$root" --user "$user" --home "$home" \
        --checkout "$checkout" --release "$release" "$@"
}

# The blocks run here, in this order, and those that are not, with the reason. The installed
# package's tests take the Install section's .deb, and By hand goes on with the test command's
# release build. The Quick start's run command is taken out of its block and run last, under
# xvfb-run with a window probe.
blocks_run=("README.md#Install" "docs/testing.md#The installed package's tests"
    "README.md#Quick start" "docs/testing.md#By hand")
declare -A blocks_not_run=(["README.md#Windows"]="scripts/test.sh runs these very scripts"
    ["README.md#Web"]="scripts/test.sh runs scripts/web-test.sh; scripts/web.sh serves until stopped"
    ["docs/speed.md#g++ 12 on Debian 12 and g++ 14 on Debian 13"]="a measurement of minutes, its figures the page's; the test command builds the same benchmark")

# One line of build/fresh/RELEASE/stages.txt: the stage, its time, and the disk the root takes after it
# (the machine's other work does not count, as it would in df).
disk_mib() {
    du -sx --block-size=1M "$root" | cut -f1
}
stage_record() {
    local name=$1 seconds=$2 before=$3 after
    after=$(disk_mib)
    printf '%-48s %6d s %8d MiB after, %+8d MiB\n' "$name" "$seconds" "$after" \
        $((after - before)) | tee -a "$here/stages.txt"
}
# Runs block $1 as a stage with log $2 (and readme-blocks.py's further options $3...) and
# records it.
block_stage() {
    local block=$1 log=$2 start=$SECONDS before
    shift 2
    stage "$block"
    before=$(disk_mib)
    : >"$log"
    newcomer run-block "$block" "$log" "$@"
    stage_record "$block" $((SECONDS - start)) "$before"
}
# What dpkg lists as installed in the root, one package:architecture a line.
installed_packages() {
    chroot "$root" dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}\n' |
        sed -n 's/^installed //p' | sort
}

clean_up
host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$(apt_site "$host_codename")" ] || apt-get update -qq
mirror_url=$(apt_site "$host_codename")
security_url=$(apt_site "$host_codename-security")
if [ -z "$mirror_url" ]; then
    echo "fresh-check: no Debian mirror for $host_codename in apt's sources"
    exit 1
fi
stage "bootstrapping $release from $mirror_url"
if [ ! -s "$tarball" ]; then
    rm -rf --one-file-system "$here/tarball-work"
    debootstrap --variant=minbase --make-tarball="$tarball.part" "$codename" \
        "$here/tarball-work" "$mirror_url" >"$here/bootstrap.log" 2>&1 ||
        fail "making the bootstrap tarball failed" "$here/bootstrap.log"
    mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$here/tarball-work"
fi
debootstrap --variant=minbase --unpack-tarball="$tarball" "$codename" "$root" "$mirror_url" \
    >"$here/bootstrap.log" 2>&1 || fail "debootstrap failed" "$here/bootstrap.log"
# apt reads the release, its updates and its security updates, as on an installed Debian.
{
    echo "deb $mirror_url $codename main"
    echo "deb $mirror_url $codename-updates main"
    [ -z "$security_url" ] || echo "deb $security_url $codename-security main"
} >"$root/etc/apt/sources.list"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cp -L /etc/hosts "$root/etc/hosts"
# The host's own certificate authorities (a proxy's, say) go with its network settings: the
# root's ca-certificates takes them in when a block installs it, and npm reaches its registry.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -L /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi

stage "a user with sudo and a clean copy of HEAD"
# What a Debian installed from its installer has beyond a minimal root: sudo for its first user
# and the manual pages' reader (man-db, of standard priority). The package lists are then
# dropped, as on a machine whose apt has not yet read them.
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive bash -c \
    "apt-get update -qq && apt-get install -y -qq --no-install-recommends sudo man-db &&
     apt-get clean && rm -rf /var/lib/apt/lists/*" \
    >"$here/sudo.log" 2>&1 || fail "installing sudo failed" "$here/sudo.log"
chroot "$root" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/$user"
chmod 440 "$root/etc/sudoers.d/$user"
mkdir -p "$root$checkout"
git -c safe.directory="$PWD" archive --format=tar HEAD | tar -x -C "$root$checkout"
chroot "$root" chown -R "$user:$user" "$checkout"
# Every block is run or said not to be.
newcomer check "${blocks_run[@]}" "${!blocks_not_run[@]}"

: >"$here/stages.txt"
stage_record "fresh root (minbase, sudo, man-db)" 0 0

# The packages installed since the list $1 was taken are removed again, with apt's cache, so
# that the next block starts on a fresh root; their removal goes to log $2.
fresh_again() {
    local new
    new=$(comm -13 <(echo "$1") <(installed_packages) | sed 's/:.*//')
    if [ -n "$new" ]; then
        chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq $new \
            >>"$2" 2>&1
    fi
    chroot "$root" apt-get clean
}
# After block $1 (log $2), begun with the packages $3 installed, nothing it brought may be left
# but what apt keeps because an installed package recommends or suggests it (apt itself suggests
# dpkg-dev, which recommends build-essential), and that only as long as apt would remove it when
# not asked to keep it.
nothing_left() {
    local block=$1 log=$2 before=$3 new left removable
    new=$(comm -13 <(echo "$before") <(installed_packages) | sed 's/:.*//' | sort)
    [ -n "$new" ] || return 0
    removable=$(chroot "$root" apt-get -s -o APT::AutoRemove::RecommendsImportant=false \
        -o APT::AutoRemove::SuggestsImportant=false autoremove |
        sed -n 's/^Remv \([^ :]*\).*/\1/p' | sort)
    left=$(comm -23 <(echo "$new") <(echo "$removable"))
    [ -z "$left" ] || fail "$block: packages are left: $(echo $left)" "$log"
    echo "   left, as installed packages recommend or suggest them: $(echo $new | wc -w) packages"
}
# No file of the package (the .deb $2) may be left after block $1 (log $3).
no_file_left() {
    local file
    for file in $(dpkg-deb --fsys-tarfile "$2" | tar -t | sed -n 's|^\.\(.*[^/]\)$|\1|p'); do
        [ ! -e "$root$file" ] || fail "$1: $file is left" "$3"
    done
}

packages_before=$(installed_packages)
if runs install; then
    # The package: built, installed, its manual page read, removed; then nothing it brought may
    # be left, neither a file nor a package.
    block_stage "README.md#Install" "$here/install.log"
    deb=$(echo "$root$home"/monte-carlo-pi_*.deb)
    no_file_left "README.md, section \"Install\"" "$deb" "$here/install.log"
    grep -q '^SYNOPSIS' "$here/install.log" ||
        fail "README.md, section \"Install\": man monte-carlo-pi showed no manual page" \
            "$here/install.log"
    nothing_left "README.md, section \"Install\"" "$here/install.log" "$packages_before"
    fresh_again "$packages_before" "$here/install.log"
fi

if runs package-tests; then
    # The installed package's tests, on the Install section's .deb and the source tree as it
    # left it; the package and autopkgtest must be gone after it (the tests' packages stay, as
    # it says).
    block_stage "docs/testing.md#The installed package's tests" "$here/package-tests.log"
    no_file_left "docs/testing.md, section \"The installed package's tests\"" "$deb" \
        "$here/package-tests.log"
    for package in monte-carlo-pi autopkgtest; do
        ! installed_packages | grep -q "^$package:" ||
            fail "docs/testing.md, section \"The installed package's tests\": $package is left" \
                "$here/package-tests.log"
    done
    fresh_again "$packages_before" "$here/package-tests.log"
fi

if runs test; then
    # The test command on a fresh root.
    block_stage "README.md#Quick start" "$here/test.log" --skip 'scripts/run.sh*' \
        --setting FUZZ_SECONDS="${FRESH_FUZZ_SECONDS:-10}"
    grep -E "tests passed|package test:" "$here/test.log"
fi
if runs by-hand; then
    block_stage "docs/testing.md#By hand" "$here/by-hand.log"
fi

if runs run; then
    newcomer commands "README.md#Quick start" | grep -Eqx 'scripts/run\.sh[[:space:]]*(#.*)?' ||
        { echo "fresh-check: the Quick start's run command is not scripts/run.sh"; exit 1; }
    : >"$here/run.log"

    # With no display, as in a terminal with no desktop: it installs what is missing, builds, then
    # the program says it cannot open its window. After the stages above only the build is new;
    # on a fresh root this is what the command takes.
    stage "scripts/run.sh with no display"
    start=$SECONDS before=$(disk_mib)
    newcomer run-command "$here/run.log" scripts/run.sh && status=0 || status=$?
    grep -q "cannot open the window" "$here/run.log" && [ $status -eq 1 ] ||
        fail "README.md, section \"Quick start\": scripts/run.sh with no display did not end saying the window cannot open" \
            "$here/run.log"
    stage_record "scripts/run.sh with no display" $((SECONDS - start)) "$before"

    # Where the test command has not built the window's watcher (a tool of the release build,
    # tools/window_probe.cpp), it is built now, with the tests' packages.
    if [ ! -x "$root$checkout/$probe" ]; then
        stage "building the window's watcher"
        chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive bash -c \
            "source $checkout/scripts/prelude.sh && ensure_packages xvfb xauth \
                \"\${build_packages[@]}\" \"\${test_packages[@]}\"" >>"$here/run.log" 2>&1 ||
            fail "installing the window watcher's packages failed" "$here/run.log"
        newcomer run-command "$here/run.log" \
            "cmake --preset release >/dev/null && cmake --build --preset release --target ${probe##*/}" ||
            fail "building the window's watcher failed" "$here/run.log"
    fi

    # The program's window must come up, stay up and answer for 30 s, then close from its close
    # box; the command must then end with exit code 0.
    stage "scripts/run.sh under xvfb-run"
    start=$SECONDS before=$(disk_mib)
    newcomer run-command "$here/run.log" "
        timeout 900 xvfb-run -n 99 -f /tmp/fresh-check.xauth scripts/run.sh & run=\$!
        DISPLAY=:99 XAUTHORITY=/tmp/fresh-check.xauth $probe Form1 30 600
        probe=\$?
        [ \$probe -eq 0 ] || kill \$run
        wait \$run && status=0 || status=\$?
        echo \"window_probe: exit \$probe; scripts/run.sh: exit \$status\"
        [ \$probe -eq 0 ] && [ \$status -eq 0 ]" ||
        fail "README.md, section \"Quick start\": scripts/run.sh did not keep the window up 30 s and end with exit code 0" "$here/run.log"
    grep -E "window_probe|exit" "$here/run.log" | tail -2
    stage_record "scripts/run.sh under xvfb-run" $((SECONDS - start)) "$before"
fi

stage "passed: $release, ${stages[*]}"
cat "$here/stages.txt"
