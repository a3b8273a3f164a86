#!/usr/bin/env bash
# What a newcomer gets: makes a minimal root of a Debian release with debootstrap (from the Debian
# mirror this machine's apt uses; the bootstrap tarball is kept in build/fresh/ for the next run),
# with apt reading the release, its updates and its security updates as an installed Debian does,
# copies a clean `git archive` of HEAD into it and there, as a normal user with passwordless sudo
# and no terminal, runs the command blocks (```sh) of README.md and docs/*.md as they are written,
# each line a command.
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
mkdir -p "$here"
exec 9>"$here/lock"
flock -n 9 || { echo "fresh-check: another run holds $here/lock"; exit 1; }

# The URI of this machine's apt sources, one-line or deb822 format, for the suites that match the
# pattern $1 (an awk regular expression): the Debian archive, or its security archive.
source_uri() {
    {
        cat /etc/apt/sources.list 2>/dev/null || true
        cat /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | awk -v want="$1" '$1 == "deb" { sub(/\[[^]]*\] */, "");
                                       if ($3 ~ want) { print $2; exit } }'
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk -v want="$1" 'BEGIN { RS = ""; FS = "\n" }
             { uris = ""; deb = 0; match_ = 0
               for (i = 1; i <= NF; i++) {
                   if ($i ~ /^URIs:/) { uris = $i; sub(/^URIs:[ \t]*/, "", uris) }
                   if ($i ~ /^Suites:/) {
                       n = split($i, suite, /[ \t]+/)
                       for (j = 2; j <= n; j++) if (suite[j] ~ want) match_ = 1
                   }
                   if ($i ~ /^Types:.*(^|[ \t])deb([ \t]|$)/) deb = 1
               }
               if (deb && match_) { split(uris, u, /[ \t]+/); print u[1]; exit } }' \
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
    echo "== fresh-check: Debian $version: $1 ($((SECONDS - stage_start)) s so far)"
}
# Runs a command line in the checkout in the root as the newcomer, with a login's environment
# (and the given VAR=value settings) and no terminal; its output is added to LOG.
as_newcomer() {
    local log=$1 command=$2
    shift 2
    setsid --wait chroot --userspec="$user:$user" "$root" /usr/bin/env -i \
        HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
        PATH=/usr/local/bin:/usr/bin:/bin "$@" bash -c "cd $checkout || exit 1; $command" \
        </dev/null >>"$log" 2>&1
}
fail() {
    echo "fresh-check: $release: $1; the end of $2:"
    tail -40 "$2"
    exit 1
}

# The command blocks (```sh) of the README and of docs/, one command a line (a line ending in a
# backslash goes on on the next), as FILE<TAB>LINE<TAB>SECTION<TAB>COMMAND; blank lines and
# comment lines are no commands.
readme_commands() {
    awk 'BEGIN { OFS = "\t" }
         FNR == 1 { section = ""; inside = 0 }
         !inside && /^#+ / { section = $0; sub(/^#+ +/, "", section); next }
         !inside && /^```sh[ \t]*$/ { inside = 1; next }
         inside && /^```/ { inside = 0; next }
         inside {
             line = $0
             if (command == "") first = FNR
             if (line ~ /\\$/) { sub(/\\$/, "", line); command = command line; next }
             command = command line
             if (command !~ /^[ \t]*(#|$)/) print FILENAME, first, section, command
             command = ""
         }' README.md docs/*.md
}
# The same, of the copy of HEAD in the root: what the newcomer reads.
readme_commands_in_root() {
    (cd "$root$checkout" && readme_commands)
}
# Every block, as FILE#SECTION, once each.
readme_blocks() {
    readme_commands_in_root | awk -F '\t' '!seen[$1 "#" $3]++ { print $1 "#" $3 }'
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

# Runs block $1's commands one by one as the newcomer (settings $3... given to each), all output
# into log $2, stopping at the first that fails, naming it. Commands matching $SKIP are left out.
run_block() {
    local block=$1 log=$2 file line section command start
    shift 2
    local found=0
    echo "== $block" >>"$log"
    while IFS=$'\t' read -r file line section command; do
        [ "$file#$section" = "$block" ] || continue
        found=1
        if [ -n "${SKIP:-}" ] && [[ $command == $SKIP ]]; then continue; fi
        start=$SECONDS
        echo "\$ $command" >>"$log"
        as_newcomer "$log" "$command" "$@" ||
            fail "$file, section \"$section\", line $line: \`$command\` failed" "$log"
        echo "   $file:$line \`$command\`: $((SECONDS - start)) s"
    done < <(readme_commands_in_root)
    [ $found -eq 1 ] || { echo "fresh-check: no block $block"; exit 1; }
}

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
# Runs block $1 as a stage with log $2 and records it.
block_stage() {
    local block=$1 log=$2 start=$SECONDS before
    shift 2
    stage "$block"
    before=$(disk_mib)
    : >"$log"
    run_block "$block" "$log" "$@"
    stage_record "$block" $((SECONDS - start)) "$before"
}
# What dpkg lists as installed in the root, one package:architecture a line.
installed_packages() {
    chroot "$root" dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}\n' |
        awk '$1 == "installed" { print $2 }' | sort
}

clean_up
host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror_url=$(source_uri "^$host_codename\$")
mirror_url=${mirror_url%%$'\n'*}
security_url=$(source_uri "^$host_codename-security\$")
security_url=${security_url%%$'\n'*}
if [ -z "$mirror_url" ]; then
    echo "fresh-check: no Debian mirror for $host_codename in /etc/apt/sources.list*"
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
unknown=()
mapfile -t all_blocks < <(readme_blocks)
for block in "${all_blocks[@]}"; do
    known=0
    for run in "${blocks_run[@]}" "${!blocks_not_run[@]}"; do
        [ "$run" = "$block" ] && known=1
    done
    [ $known -eq 1 ] || unknown+=("$block")
done
if [ ${#unknown[@]} -gt 0 ]; then
    printf 'fresh-check: a command block neither run here nor said not to be: %s\n' "${unknown[@]}"
    exit 1
fi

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
        awk '$1 == "Remv" { print $2 }' | sed 's/:.*//' | sort)
    left=$(comm -23 <(echo "$new") <(echo "$removable"))
    [ -z "$left" ] || fail "$block: packages are left: $(echo $left)" "$log"
    echo "   left, as installed packages recommend or suggest them: $(echo $new | wc -w) packages"
}
# No file of the package (the .deb $2) may be left after block $1 (log $3).
no_file_left() {
    local file
    for file in $(dpkg-deb -c "$2" | awk '$1 !~ /^d/ { print substr($6, 2) }'); do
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
    SKIP='scripts/run.sh*' block_stage "README.md#Quick start" "$here/test.log" \
        FUZZ_SECONDS="${FRESH_FUZZ_SECONDS:-10}"
    grep -E "tests passed|package test:" "$here/test.log"
fi
if runs by-hand; then
    block_stage "docs/testing.md#By hand" "$here/by-hand.log"
fi

if runs run; then
    run_command=$(readme_commands_in_root | awk -F '\t' '$1 == "README.md" &&
        $3 == "Quick start" && $4 ~ /^scripts\/run.sh/ { sub(/[ \t]*#.*/, "", $4); print $4 }')
    [ "$run_command" = scripts/run.sh ] ||
        { echo "fresh-check: the Quick start's run command is not scripts/run.sh"; exit 1; }
    : >"$here/run.log"

    # With no display, as in a terminal with no desktop: it installs what is missing, builds, then
    # the program says it cannot open its window. After the stages above only the build is new;
    # on a fresh root this is what the command takes.
    stage "scripts/run.sh with no display"
    start=$SECONDS before=$(disk_mib)
    as_newcomer "$here/run.log" scripts/run.sh && status=0 || status=$?
    grep -q "cannot open the window" "$here/run.log" && [ $status -eq 1 ] ||
        fail "README.md, section \"Quick start\": scripts/run.sh with no display did not end saying the window cannot open" \
            "$here/run.log"
    stage_record "scripts/run.sh with no display" $((SECONDS - start)) "$before"

    # The window's watcher is a tool of the release build (tools/window_probe.cpp); where the
    # test command has not built it, it is built now, with the tests' packages.
    probe=build/release/tools/window_probe
    if [ ! -x "$root$checkout/$probe" ]; then
        stage "building the window's watcher"
        chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive bash -c \
            "source $checkout/scripts/prelude.sh && ensure_packages xvfb xauth \
                \"\${build_packages[@]}\" \"\${test_packages[@]}\"" >>"$here/run.log" 2>&1 ||
            fail "installing the window watcher's packages failed" "$here/run.log"
        as_newcomer "$here/run.log" \
            "cmake --preset release >/dev/null && cmake --build --preset release --target window_probe" ||
            fail "building the window's watcher failed" "$here/run.log"
    fi

    # The program's window must come up, stay up and answer for 30 s, then close from its close
    # box; the command must then end with exit code 0.
    stage "scripts/run.sh under xvfb-run"
    start=$SECONDS before=$(disk_mib)
    as_newcomer "$here/run.log" "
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
