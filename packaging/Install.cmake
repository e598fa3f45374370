# What an installed game is made of, and the Debian package that carries it. The executable
# finds its content at ../share/crowdrunner/assets from where it lives.

set(CROWDRUNNER_APP_ID org.crowdrunner.CrowdRunner)
set(CROWDRUNNER_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS crowdrunner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crowdrunner/assets
  PATTERN "README.md" EXCLUDE)
install(FILES ${CROWDRUNNER_PACKAGING_DIR}/${CROWDRUNNER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CROWDRUNNER_PACKAGING_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
configure_file(${CROWDRUNNER_PACKAGING_DIR}/${CROWDRUNNER_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${CROWDRUNNER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${CROWDRUNNER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The pictures the metainfo names, for whoever publishes them at CROWDRUNNER_SCREENSHOT_URL.
install(FILES ${CMAKE_SOURCE_DIR}/docs/menu.png ${CMAKE_SOURCE_DIR}/docs/level.png ${CMAKE_SOURCE_DIR}/docs/settlement.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/crowdrunner/screenshots)

set(CPACK_PACKAGE_NAME crowdrunner)
set(CPACK_PACKAGE_VENDOR "Crowd Runner developers")
set(CPACK_PACKAGE_CONTACT "Crowd Runner developers <crowdrunner@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crowd runner game: steer numbered soldiers, merge them and shoot to the finish")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY crowdrunner)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; what the game opens at run time is named here:
# the font with the UI's Chinese glyphs and the GL drivers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1, libegl1, libgl1-mesa-dri")
# CPack indents every line of the long description itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A row of numbered soldiers runs down the road and you drag to steer it.
Equal neighbours merge into one soldier of double the number; the crowd shoots
blocks to free soldiers, runs through gates and fights the zombies at the finish.")
include(CPack)
