#!/usr/bin/env bash
# The program as a web page: installs what is missing, builds the page and the Qt-free core's tests
# with Debian's Emscripten, then runs the core's tests under Node.js and the page's tests in each
# browser engine: headless Chromium, headless Firefox ESR and WebKitGTK (ctest runs them all, the
# page's as web_page.ENGINE.GROUP, and a line for each engine ends the output).
source "$(dirname "$0")/prelude.sh"
ensure_packages "${web_packages[@]}"
# What the browser tests take from npm (axe-core), at the versions of its lock file, with Debian's
# Node.js; nothing is fetched once the tests run.
PATH=/usr/bin:$PATH npm ci --prefix tests/ui/web --ignore-scripts --no-audit --no-fund \
    --loglevel=error

cmake --preset web
cmake --build --preset web
# Each engine's result on a line of its own, whichever failed.
status=0
ctest --preset web --output-junit results.xml || status=$?
python3 scripts/web-results.py build/web/results.xml
exit $status
