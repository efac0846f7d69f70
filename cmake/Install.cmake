# `cmake --install`: the program, its window module, its content, a desktop entry and an icon, in
# the standard layout under the prefix; and a Debian package of the same (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS racer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module is the program's own, not a library for others: in a folder of its own.
set(RACER_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/racer)
install(TARGETS racer_window LIBRARY DESTINATION ${RACER_MODULE_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/racer/content)
install(FILES ${PROJECT_SOURCE_DIR}/apps/racer/desktop/racer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/apps/racer/desktop/racer.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Where the installed program looks for its content, from its own folder.
file(RELATIVE_PATH RACER_CONTENT_FROM_PROGRAM
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/racer/content)
target_compile_definitions(racer PRIVATE RACER_CONTENT_FROM_PROGRAM="${RACER_CONTENT_FROM_PROGRAM}")
# And its window module.
file(RELATIVE_PATH RACER_WINDOW_MODULE_FROM_PROGRAM
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${RACER_MODULE_DIR})
target_compile_definitions(racer PRIVATE RACER_WINDOW_MODULE_FROM_PROGRAM="${RACER_WINDOW_MODULE_FROM_PROGRAM}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME racer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The racer team <racer@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D racing game: pick the right vehicle for every stretch of the track")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
