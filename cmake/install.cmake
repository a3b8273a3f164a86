# `cmake --install` to any prefix: the program, its desktop entry, its icon in the hicolor theme,
# its AppStream metainfo and its manual page. The Debian package (debian/) installs the same.
include(GNUInstallDirs)
set(MC_APP_ID org.montecarlopi.MonteCarloPi)

install(TARGETS monte-carlo-pi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/${MC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${MC_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/${MC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES docs/monte-carlo-pi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
