#!/usr/bin/env bash
# What a newcomer gets: makes a minimal Debian 12 root with debootstrap (from the Debian mirror this
# machine's apt uses; the bootstrap tarball is kept in build/fresh/ for the next run), copies a
# clean `git archive` of HEAD into it and there, as a normal user with passwordless sudo and no
# terminal, runs the README's Quick start commands exactly as written: `scripts/test.sh` must pass,
# then a build with CMake's default generator (Unix Makefiles) and its tests, then `scripts/run.sh`
# under xvfb-run, whose window must come up, stay up for 30 s and, closed, end it with exit code 0.
# FRESH_FUZZ_SECONDS (10 by default) is the FUZZ_SECONDS of the inner test command. Needs root
# (mounts, chroot): run it as root or through sudo. Logs are in build/fresh/*.log.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${fresh_packages[@]}"
if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=FRESH_FUZZ_SECONDS "$PWD/scripts/fresh-check.sh" "$@"
fi

fresh=$PWD/build/fresh
root=$fresh/root
tarball=$fresh/bookworm-minbase.tar.gz
user=newcomer
home=/home/$user
checkout=$home/monte-carlo-pi
mkdir -p "$fresh"
exec 9>"$fresh/lock"
flock -n 9 || { echo "fresh-check: another run holds $fresh/lock"; exit 1; }

# The Debian 12 mirror of this machine's apt sources, one-line or deb822 format.
mirror() {
    {
        cat /etc/apt/sources.list 2>/dev/null || true
        cat /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | awk '$1 == "deb" { sub(/\[[^]]*\] */, ""); if ($3 == "bookworm") { print $2; exit } }'
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk 'BEGIN { RS = ""; FS = "\n" }
             { uris = ""; suites = ""; deb = 0
               for (i = 1; i <= NF; i++) {
                   if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
                   if ($i ~ /^Suites:/) { suites = " " $i " " }
                   if ($i ~ /^Types:.*(^|[ \t])deb([ \t]|$)/) deb = 1
               }
               if (deb && suites ~ /[ \t]bookworm[ \t]/) {
                   split(uris, u, /[ \t]+/); print u[1]; exit } }' \
            "$sources"
    done
}

# Everything started inside the root is ended and everything mounted there unmounted, before
# the root is removed (one file system only, never what a mount leads to).
mounts_under_root() {
    awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/self/mounts | sort -ru
}
end_processes_in_root() {
    local signal pid link
    for signal in TERM KILL; do
        for pid in $(ls /proc | grep -E '^[0-9]+$'); do
            link=$(readlink "/proc/$pid/root" 2>/dev/null) || continue
            [ "$link" = "$root" ] && kill "-$signal" "$pid" 2>/dev/null || true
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
    echo "== fresh-check: $1 ($((SECONDS - stage_start)) s so far)"
}
# Runs a command line in the checkout in the root as the newcomer, with a login's environment
# (and the given VAR=value settings) and no terminal; its output goes to LOG.
as_newcomer() {
    local log=$1 command=$2
    shift 2
    setsid --wait chroot --userspec="$user:$user" "$root" /usr/bin/env -i \
        HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
        PATH=/usr/local/bin:/usr/bin:/bin "$@" bash -c "cd $checkout || exit 1; $command" \
        </dev/null >"$log" 2>&1
}
fail() {
    echo "fresh-check: $1; the end of $2:"
    tail -40 "$2"
    exit 1
}

clean_up
mirror_url=$(mirror)
mirror_url=${mirror_url%%$'\n'*}
if [ -z "$mirror_url" ]; then
    echo "fresh-check: no Debian 12 (bookworm) mirror in /etc/apt/sources.list*"
    exit 1
fi
stage "bootstrapping Debian 12 from $mirror_url"
if [ ! -s "$tarball" ]; then
    rm -rf --one-file-system "$fresh/tarball-work"
    debootstrap --variant=minbase --make-tarball="$tarball.part" bookworm "$fresh/tarball-work" \
        "$mirror_url" >"$fresh/bootstrap.log" 2>&1 ||
        fail "making the bootstrap tarball failed" "$fresh/bootstrap.log"
    mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$fresh/tarball-work"
fi
debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$root" "$mirror_url" \
    >"$fresh/bootstrap.log" 2>&1 || fail "debootstrap failed" "$fresh/bootstrap.log"

mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cp -L /etc/hosts "$root/etc/hosts"

stage "a user with sudo and a clean copy of HEAD"
chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive bash -c \
    "apt-get update -qq && apt-get install -y -qq --no-install-recommends sudo" \
    >"$fresh/sudo.log" 2>&1 || fail "installing sudo failed" "$fresh/sudo.log"
chroot "$root" useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD:ALL" >"$root/etc/sudoers.d/$user"
chmod 440 "$root/etc/sudoers.d/$user"
mkdir -p "$root$checkout"
git -c safe.directory="$PWD" archive --format=tar HEAD | tar -x -C "$root$checkout"
chroot "$root" chown -R "$user:$user" "$checkout"

stage "scripts/test.sh"
as_newcomer "$fresh/test.log" scripts/test.sh FUZZ_SECONDS="${FRESH_FUZZ_SECONDS:-10}" ||
    fail "scripts/test.sh failed" "$fresh/test.log"
grep -E "tests passed|package test:" "$fresh/test.log"

stage "CMake's default generator"
as_newcomer "$fresh/make.log" 'cmake -S . -B build/make && cmake --build build/make -j "$(nproc)" &&
    ctest --test-dir build/make -j "$(nproc)" --output-on-failure' ||
    fail "the build with CMake's default generator failed" "$fresh/make.log"
grep -E "tests passed" "$fresh/make.log"

stage "scripts/run.sh under xvfb-run"
# The program's window must come up (the command builds first), stay up and answer for 30 s,
# then close from its close box; the command must then end with exit code 0.
as_newcomer "$fresh/run.log" '
    timeout 900 xvfb-run -n 99 -f /tmp/fresh-check.xauth scripts/run.sh & run=$!
    DISPLAY=:99 XAUTHORITY=/tmp/fresh-check.xauth build/release/tests/window_probe Form1 30 600
    probe=$?
    [ $probe -eq 0 ] || kill $run
    wait $run && status=0 || status=$?
    echo "window_probe: exit $probe; scripts/run.sh: exit $status"
    [ $probe -eq 0 ] && [ $status -eq 0 ]' ||
    fail "scripts/run.sh did not keep the window up 30 s and end with exit code 0" "$fresh/run.log"
grep -E "window_probe|exit" "$fresh/run.log"

stage "passed"
