# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it:
#   bin/decant                              the game
#   share/decant/                           its packaged assets (found from bin/ by the game)
#   share/applications/decant.desktop       the desktop menu's entry
#   share/icons/hicolor/<n>x<n>/apps/decant.png   the icon, drawn at build time
include(GNUInstallDirs)
# CPack installs what the build made; it never builds `all` again first (a stale tree
# would be rebuilt serially inside the packaging step, the test's included).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS decant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/decant)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/decant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${DECANT_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME decant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "decant developers <decant@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: sort coloured liquids between glass tubes")
set(CPACK_PACKAGE_DESCRIPTION "Pour the top run of one colour from tube to tube until every tube holds a single colour. Undo, hints, extra tubes, coins, skins and themes, chests and challenge levels.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links and the font it draws its text with (found on the system).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-mixer-2.0-0, libsqlite3-0, libcurl4 | libcurl4t64, libgles2, libegl1, libstdc++6, libc6, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
