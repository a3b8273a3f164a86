#!/usr/bin/env bash
# ensure-packages.sh PACKAGE...: installs whichever of the named Debian packages are missing; as
# root directly, otherwise via sudo.
source "$(dirname "$0")/prelude.sh"
ensure_packages "$@"
