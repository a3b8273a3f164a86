#!/usr/bin/env bash
# The whole test suite: installs what is missing, then builds and runs every test in the optimised
# build and in the AddressSanitizer + UndefinedBehaviorSanitizer (+ LeakSanitizer) build, the
# Qt-free core's tests cross-built for arm64 (under qemu) and for 64-bit and 32-bit Windows (under
# Wine; its 32-bit half needs Debian's i386 architecture, added to dpkg where it is missing), the
# Windows program used under Wine and its zip made and checked, the web page and the core built
# with Emscripten (the core's tests under Node.js, the page's in headless Chromium), fuzzes each
# libFuzzer target for FUZZ_SECONDS (60 by default), runs clang-tidy over src/, and builds, checks
# and starts the .deb package.
source "$(dirname "$0")/prelude.sh"
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}" \
    "${tidy_packages[@]}" "${package_packages[@]}"

for preset in release sanitize; do
    echo "== $preset build and tests"
    cmake --workflow --preset "$preset"
done
echo "== arm64 core build and tests (cross-built, run under qemu)"
scripts/arm64-test.sh
echo "== Windows build, core tests and program (cross-built, run under Wine), zip"
scripts/windows-test.sh
echo "== Windows 32-bit build and core tests (cross-built, run under 32-bit Wine)"
scripts/windows-i686-test.sh
echo "== web page and core tests (Emscripten; Node.js and headless Chromium)"
scripts/web-test.sh
echo "== fuzzing"
scripts/fuzz.sh
echo "== clang-tidy"
scripts/tidy.sh
echo "== package"
scripts/package-test.sh
