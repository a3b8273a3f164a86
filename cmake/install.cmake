# `cmake --install` to any prefix: the program, its desktop entry, its icon in the hicolor theme
# and its AppStream metainfo; `cpack -G DEB` packs the same as a .deb.
include(GNUInstallDirs)
set(MC_APP_ID org.montecarlopi.MonteCarloPi)

install(TARGETS monte-carlo-pi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${MC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${MC_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/${MC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME monte-carlo-pi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Estimate the area of a circle and pi with random points")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program that draws a square, its inscribed circle and N random points, and estimates the circle's area and pi from the points inside the circle.")
set(CPACK_PACKAGE_CONTACT "monte-carlo-pi developers <monte-carlo-pi@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by the library scan: the plugin that reads the SVG icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Wayland where no X server can be reached; the font drawn to the layout's widths where the
# desktop's own family is not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2")
include(CPack)
