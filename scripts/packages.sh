# The Debian packages the build and the tests need (sourced by scripts/prelude.sh), for Debian 12
# "bookworm" and 13 "trixie" alike: a name both releases carry wherever one exists (clang and
# libclang-rt-dev are each release's default Clang), otherwise chosen by the release's codename.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# Qt's SVG image-format and icon-engine plugins (the window's icon): inside libqt6svg6 on Debian 12,
# a package of their own from Debian 13 on.
# WebKitWebDriver: webkit2gtk-driver on Debian 12, renamed webkitgtk-webdriver from Debian 13 on
# (where the old name is a transitional package).
case $codename in
    bookworm) svg_plugins=libqt6svg6 webkit_driver=webkit2gtk-driver ;;
    *) svg_plugins=qt6-svg-plugins webkit_driver=webkitgtk-webdriver ;;
esac
# Liberation Sans: the default font where the desktop's family cannot be drawn to the layout's
# widths; qt6-wayland: the window on Wayland where no X server can be reached.
build_packages=(cmake ninja-build g++ qt6-base-dev "$svg_plugins" libgl-dev fonts-dejavu-core
    fonts-liberation2 qt6-wayland)
# The screen reader test runs Orca on its own D-Bus session and accessibility bus; the result tests
# also run with the GTK platform theme; the window system test runs a headless Weston; the default
# font is tried with a wide font alone (URW Bookman); the start-up and placement tests run the
# program under Openbox.
test_packages=(libgtest-dev libgmock-dev xvfb xauth libx11-dev libxtst-dev
    orca at-spi2-core dbus-daemon qt6-gtk-platformtheme weston fonts-urw-base35 openbox)
fuzz_packages=(clang libclang-rt-dev)
tidy_packages=(clang-tidy)
package_packages=(build-essential debhelper desktop-file-utils appstream dpkg-dev lintian man-db x11-utils)
arm64_packages=(g++-aarch64-linux-gnu qemu-user googletest)
# The posix threads variant of the compiler (g++ 12's win32 variant has no std::thread); the
# wine64 package alone runs 64-bit programs (its loader is /usr/lib/wine/wine64). The program's
# tests under Wine run it on Xvfb with Openbox as the window manager; its icon is drawn from the
# SVG by rsvg-convert and packed by icotool; the zip is made by zip and listed by unzip; the
# installer (MSI) is built by wixl and msibuild (msitools) under faketime and read by msiinfo.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 googletest openbox xvfb librsvg2-bin icoutils
    zip unzip wixl msitools faketime)
# 32-bit Windows: Wine's 32-bit loader (/usr/lib/wine/wine) comes from the i386 architecture, which
# scripts/windows-i686-test.sh adds to dpkg first; the icon and the installer as for 64-bit Windows.
windows32_packages=(g++-mingw-w64-i686-posix wine32:i386 googletest librsvg2-bin icoutils wixl
    msitools faketime)
# The page: Debian's Emscripten (with its own Python and Node.js), the host's g++ for the build's
# own tools (Debian 13's Emscripten brings no C++ compiler), rsvg-convert for the installable
# site's icons, and the browser tests' three engines through Selenium: headless Chromium driven by
# chromium-driver, headless Firefox ESR (driven over its own remote protocol: Debian has no
# geckodriver) and WebKitGTK's MiniBrowser driven by WebKitWebDriver on Xvfb, in a language whose
# locale the tests build with localedef from the sources in locales; npm installs axe-core, the
# accessibility checker the tests run in each engine.
web_packages=(cmake ninja-build g++ googletest emscripten nodejs npm python3 librsvg2-bin chromium
    chromium-driver python3-selenium firefox-esr "$webkit_driver" xvfb locales)
fresh_packages=(debootstrap git python3) # scripts/fresh-check.sh and its scripts/readme-blocks.py
