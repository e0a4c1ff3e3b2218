# `make install` (PREFIX, DESTDIR) and `make deb`: the binary in bin/, the resources in
# share/twisty/resources (the binary looks there, relative to itself), the desktop entry, the icon in
# the hicolor theme at several sizes and the AppStream metainfo.
include(GNUInstallDirs)
set(TWISTY_APP_ID org.twistygame.Twisty)

install(TARGETS twisty RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/twisty/resources)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TWISTY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TWISTY_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${TWISTY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TWISTY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The art tools' app icon at the theme's sizes.
set(icon_outputs)
foreach(size 48 64 128 256 512)
  set(out ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${TWISTY_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND convert ${TWISTY_RES_DIR}/UI/app_icon.png -resize ${size}x${size} ${out}
    DEPENDS ${TWISTY_RES_DIR}/UI/app_icon.png
    COMMENT "Icon ${size}x${size}")
  list(APPEND icon_outputs ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(twisty_icons ALL DEPENDS ${icon_outputs})
add_dependencies(twisty_icons twisty_resources)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twisty)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "N×N×N twisty-cube puzzle game")
set(CPACK_PACKAGE_CONTACT "The Twisty developers <dev@twistygame.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
