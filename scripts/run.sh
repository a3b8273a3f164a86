#!/usr/bin/env bash
# Installs what building and running the program need where it is missing (the tests' packages
# are left to scripts/test.sh), builds the optimised program alone in build/program and starts it.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}"

configure_and_build program monte-carlo-pi
status=0
build/program/monte-carlo-pi || status=$?
# Without a display the program has said so itself; where to find one is said here.
if [ $status -ne 0 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "To see the window, run it in a desktop session, or: xvfb-run -a scripts/run.sh" \
        "(package xvfb)" >&2
fi
exit $status
