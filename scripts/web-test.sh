#!/usr/bin/env bash
# The program as a web page: installs what is missing, builds the page and the Qt-free core's tests
# with Debian's Emscripten, then runs the core's tests under Node.js and the page's tests in
# headless Chromium (ctest runs both).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/ensure-packages.sh "${web_packages[@]}"

cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web
