# `make install` (PREFIX, DESTDIR) and `make deb`, in the layout Debian gives games: the binary in
# games/, its data in share/games/twisty (the binary finds it relative to itself), the fonts as links
# to the font packages' files, the desktop entry, the icon in the hicolor theme at several sizes, the
# AppStream metainfo, the manual page and the copyright file.
include(GNUInstallDirs)
set(TWISTY_APP_ID org.twistygame.twisty)
set(TWISTY_INSTALL_BINDIR games CACHE STRING "Where the game goes, below the prefix")
set(TWISTY_INSTALL_DATADIR share/games/twisty CACHE STRING "Where the game's data goes, below the prefix")
set(res_dest ${TWISTY_INSTALL_DATADIR}/resources)
file(RELATIVE_PATH res_from_bin /x/${TWISTY_INSTALL_BINDIR} /x/${res_dest})
target_compile_definitions(twisty_app PRIVATE TWISTY_INSTALLED_RESOURCES="${res_from_bin}")

install(TARGETS twisty RUNTIME DESTINATION ${TWISTY_INSTALL_BINDIR})
# Relocations read-only and bound at start, as Debian builds its binaries.
target_link_options(twisty PRIVATE -Wl,-z,relro,-z,now)
# The folder's notes for developers (README.md) stay out of the installed tree.
install(DIRECTORY ${CMAKE_BINARY_DIR}/resources/ DESTINATION ${res_dest}
  PATTERN Fonts EXCLUDE PATTERN README.md EXCLUDE)
# A font from a Debian package is a link to the package's file (the package depends on it; its
# licence is in that package); any other font is copied with the licence note beside it.
set(copied_fonts OFF)
foreach(name file pkg IN ZIP_LISTS TWISTY_FONT_NAMES TWISTY_FONT_FILES TWISTY_FONT_OWNERS)
  if(NOT pkg STREQUAL "-")
    # Relative when the font lies under the same prefix (/usr), as Debian wants links within /usr.
    install(CODE "
      set(dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${res_dest}/Fonts\")
      file(MAKE_DIRECTORY \"\${dir}\")
      set(target \"${file}\")
      string(FIND \"${file}\" \"\${CMAKE_INSTALL_PREFIX}/\" at)
      if(at EQUAL 0)
        file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${res_dest}/Fonts\" \"${file}\")
      endif()
      message(STATUS \"Link: \${dir}/${name}.ttf -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\${dir}/${name}.ttf\" SYMBOLIC)")
  else()
    install(FILES ${file} DESTINATION ${res_dest}/Fonts RENAME ${name}.ttf)
    set(copied_fonts ON)
  endif()
endforeach()
if(copied_fonts)
  install(FILES ${CMAKE_BINARY_DIR}/fonts/LICENSES.txt DESTINATION ${res_dest}/Fonts)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TWISTY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${TWISTY_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${TWISTY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TWISTY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them (gzip -9n: no name or time inside).
set(doc_outputs)
foreach(pair "twisty.6:packaging/twisty.6:${CMAKE_INSTALL_MANDIR}/man6"
             "changelog:packaging/debian/changelog:${CMAKE_INSTALL_DOCDIR}")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 src)
  list(GET pair 2 dest)
  configure_file(${CMAKE_SOURCE_DIR}/${src} ${CMAKE_BINARY_DIR}/packaging/${name} @ONLY)
  set(out ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/${name} > ${out}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${name}
    COMMENT "Compressing ${name}")
  list(APPEND doc_outputs ${out})
  install(FILES ${out} DESTINATION ${dest})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_target(twisty_docs ALL DEPENDS ${doc_outputs})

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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cube puzzle game from 2x2x2 to 10x10x10")
set(CPACK_PACKAGE_DESCRIPTION "Twisty is a single-player cube puzzle for every size from 2x2x2 to
10x10x10. Swipe across the cube to turn a layer, drag around it to look from
any side and pinch to zoom; on a keyboard the letters turn it in cube notation.
Scramble it, step back and forth through your turns and race the solve timer.

Skins come from the daily reward, the online gift and the lucky spin, and the
uneven strange cube waits for a change. The game speaks ten languages.")
set(CPACK_PACKAGE_CONTACT "The Twisty authors <dev@twistygame.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://twistygame.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${TWISTY_FONT_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
