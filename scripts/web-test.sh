#!/usr/bin/env bash
# The program as a web page: installs what is missing, builds the page and the Qt-free core's tests
# with Debian's Emscripten, then runs the core's tests under Node.js and the page's tests in
# headless Chromium (ctest runs both).
source "$(dirname "$0")/prelude.sh"
ensure_packages "${web_packages[@]}"

cmake --workflow --preset web
