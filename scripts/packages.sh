# The Debian packages the build and the tests need (sourced by the other scripts).
build_packages=(cmake ninja-build g++ qt6-base-dev libqt6svg6 libgl-dev fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev xvfb xauth libx11-dev libxtst-dev)
fuzz_packages=(clang-14 libclang-rt-14-dev)
tidy_packages=(clang-tidy)
package_packages=(build-essential debhelper desktop-file-utils appstream dpkg-dev lintian man-db x11-utils)
arm64_packages=(g++-aarch64-linux-gnu qemu-user googletest)
# The posix threads variant of the compiler (std::thread and std::mutex need it with g++ 12); the
# wine64 package alone runs 64-bit programs (its loader is /usr/lib/wine/wine64).
windows_packages=(g++-mingw-w64-x86-64-posix wine64 googletest)
