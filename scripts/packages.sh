# The Debian packages the build and the tests need (sourced by the other scripts).
build_packages=(cmake ninja-build g++ qt6-base-dev libqt6svg6 libgl-dev fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev xvfb xauth libx11-dev libxtst-dev)
fuzz_packages=(clang-14 libclang-rt-14-dev)
tidy_packages=(clang-tidy)
package_packages=(desktop-file-utils appstream dpkg-dev file) # file: CPack reads the program's libraries with it
fresh_packages=(debootstrap git) # scripts/fresh-check.sh
