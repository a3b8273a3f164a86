# What every script starts with (sourced): strict mode, the repository's root as the working
# directory, the package lists, root-or-sudo, the release's version and date, and the helpers the
# scripts share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh

# Runs a command as root: directly where the script already runs as root, otherwise through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Installs whichever of the named Debian packages are missing. One that an installed package
# provides is there already (a Node.js from elsewhere brings its own npm, which Debian's would
# conflict with).
ensure_packages() {
    local package status provided missing=()
    provided=" $(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null |
        sed -n 's/^installed //p' | sed 's/ *([^)]*)//g' | tr ',\n' '  ') "
    for package in "$@"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
        [ "$status" = installed ] || [[ $provided == *" $package "* ]] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The release is the newest entry of debian/changelog: its version, and its time as the date
# (YYYY-MM-DD) and as seconds since 1970 (for reproducible file times). Every other place that
# names them must agree (scripts/package-test.sh checks).
release_version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' debian/changelog)
release_time=$(sed -n '/^ -- /{s/^ -- .*>  //p;q}' debian/changelog)
if [ -z "$release_version" ] || [ -z "$release_time" ]; then
    echo "debian/changelog: its newest entry has no version or no date" >&2
    exit 1
fi
release_epoch=$(date -u -d "$release_time" +%s)
release_date=$(date -u -d "@$release_epoch" +%F)

# How many jobs a script runs side by side: CMake's own setting where it is given, otherwise one
# for each processor.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# Configures the build of a preset (quietly) and builds the targets named after it.
configure_and_build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --target "${@:2}"
}

# Ends the Wine server of a Wine prefix, and with it every program and service of that prefix
# alone, and waits until they are gone. For an EXIT trap: the server, kept up a while after the
# last program so that a run of tests starts the services once, would outlive the script.
end_wine_server() {
    [ -d "$1" ] || return 0
    WINEPREFIX=$1 /usr/lib/wine/wineserver -k 2>/dev/null || true
    WINEPREFIX=$1 /usr/lib/wine/wineserver -w 2>/dev/null || true
}
