# The Debian packages the build and the tests need (sourced by the other scripts).
# Liberation Sans: the default font where the desktop's family cannot be drawn to the layout's widths.
build_packages=(cmake ninja-build g++ qt6-base-dev libqt6svg6 libgl-dev fonts-dejavu-core
    fonts-liberation2)
# The screen reader test runs Orca on its own D-Bus session and accessibility bus; the result tests
# also run with the GTK platform theme.
test_packages=(libgtest-dev libgmock-dev xvfb xauth libx11-dev libxtst-dev
    orca at-spi2-core dbus-daemon qt6-gtk-platformtheme)
fuzz_packages=(clang-14 libclang-rt-14-dev)
tidy_packages=(clang-tidy)
package_packages=(desktop-file-utils appstream dpkg-dev)
