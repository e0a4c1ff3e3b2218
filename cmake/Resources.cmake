# Builds build/resources: a copy of resources/, the fonts, and what the tools in tools/ generate.
set(TWISTY_RES_DIR ${CMAKE_BINARY_DIR}/resources)
set(TWISTY_FONT_CJK /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
set(TWISTY_FONT_LATIN /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(TWISTY_FONT_LATIN_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The CJK face has no Hangul syllables; Korean runs fall back to this one (fonts-nanum).
set(TWISTY_FONT_HANGUL /usr/share/fonts/truetype/nanum/NanumGothic.ttf)
set(hangul_copy)
if(EXISTS ${TWISTY_FONT_HANGUL})
  set(hangul_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TWISTY_FONT_HANGUL} ${TWISTY_RES_DIR}/Fonts/hangul.ttf)
else()
  message(WARNING "No Korean font at ${TWISTY_FONT_HANGUL} (scripts/deps installs fonts-nanum)")
endif()

file(GLOB_RECURSE res_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(res_stamp ${CMAKE_BINARY_DIR}/resources.stamp)
add_custom_command(OUTPUT ${res_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${TWISTY_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TWISTY_RES_DIR}/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TWISTY_FONT_CJK} ${TWISTY_RES_DIR}/Fonts/cjk.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TWISTY_FONT_LATIN} ${TWISTY_RES_DIR}/Fonts/latin.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TWISTY_FONT_LATIN_BOLD} ${TWISTY_RES_DIR}/Fonts/latin_bold.ttf
  ${hangul_copy}
  COMMAND ${CMAKE_COMMAND} -E touch ${res_stamp}
  DEPENDS ${res_files}
  COMMENT "Copying resources")
add_custom_target(twisty_resources ALL DEPENDS ${res_stamp}
  # The build details show the commit built (checked on every build: a commit changes no resource).
  COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${CMAKE_SOURCE_DIR} -DFILE=${TWISTY_RES_DIR}/GlobalSettingData.json
    -P ${CMAKE_SOURCE_DIR}/cmake/CommitId.cmake)

# Generated art and sound: tools/ builds a generator per kind; each writes into build/resources.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
  add_subdirectory(tools)
endif()
add_dependencies(twisty twisty_resources)
