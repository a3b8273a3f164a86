#!/bin/sh
# wine-run.sh [--32-bit] PREFIX PROGRAM [ARGUMENT...]: runs a Windows program of the build under
# Wine, in the Wine prefix PREFIX (made on first use), with no display and no Wine debugging output.
# With --32-bit the program is a 32-bit one: Wine's 32-bit loader runs it, in a 32-bit prefix (as on
# 32-bit Windows), which needs Wine's 32-bit half alone and not its 64-bit one.
#
# Every test is a program of its own. Wine's server starts the Windows services with the first
# program and by default stops them with the last, which costs seconds for each test; here the
# server stays 30 s after the last program, so a test run starts them once. They are started by a
# program of our own with no output: the services keep the output of the program that started
# them open, and ctest would wait for a test's output until they end. The lock lets one program
# at a time see whether the server is up.
set -eu
loader=/usr/lib/wine/wine64
if [ "$1" = --32-bit ]; then
    loader=/usr/lib/wine/wine
    export WINEARCH=win32
    shift
fi
WINEPREFIX=$1
shift
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=' # no offer to install .NET or the HTML engine
export DISPLAY=

mkdir -p "$WINEPREFIX"
(
    flock 9
    if /usr/lib/wine/wineserver --persistent=30 </dev/null >/dev/null 2>&1 9>&-; then
        "$loader" cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&-
    fi
) 9>"$WINEPREFIX/wine-run.lock"
exec "$loader" "$@"
