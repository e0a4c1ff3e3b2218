# Builds build/resources: a copy of resources/, the fonts, and what the tools in tools/ generate.
set(TWISTY_RES_DIR ${CMAKE_BINARY_DIR}/resources)
# The fonts: Debian's font packages by default; any other file with -DTWISTY_FONT_CJK=... and the like.
set(TWISTY_FONT_CJK /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf CACHE FILEPATH "The CJK font (Chinese, Japanese)")
set(TWISTY_FONT_LATIN /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The Latin and Cyrillic font")
set(TWISTY_FONT_LATIN_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "The bold Latin and Cyrillic font")
# The CJK face has no Hangul syllables; Korean runs fall back to this one (fonts-nanum).
set(TWISTY_FONT_HANGUL /usr/share/fonts/truetype/nanum/NanumGothic.ttf CACHE FILEPATH "The Korean font (optional)")
set(TWISTY_FONT_NAMES cjk latin latin_bold)
set(TWISTY_FONT_FILES ${TWISTY_FONT_CJK} ${TWISTY_FONT_LATIN} ${TWISTY_FONT_LATIN_BOLD})
if(EXISTS ${TWISTY_FONT_HANGUL})
  list(APPEND TWISTY_FONT_NAMES hangul)
  list(APPEND TWISTY_FONT_FILES ${TWISTY_FONT_HANGUL})
else()
  message(WARNING "No Korean font at ${TWISTY_FONT_HANGUL} (scripts/deps installs fonts-nanum)")
endif()

# Each font's licence beside it (Fonts/LICENSES.txt): the copyright file of the Debian package that
# holds it. TWISTY_FONT_OWNERS names that package for each font ("-" for a file of no package); the
# .deb depends on TWISTY_FONT_PACKAGES and links to their files (cmake/Install.cmake).
set(TWISTY_FONT_OWNERS)
set(TWISTY_FONT_PACKAGES)
set(font_copies)
set(licences "The fonts in this folder are not part of Twisty; each keeps its own licence.\n")
set(texts "")
foreach(name file IN ZIP_LISTS TWISTY_FONT_NAMES TWISTY_FONT_FILES)
  list(APPEND font_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${TWISTY_RES_DIR}/Fonts/${name}.ttf)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ":.*" "" pkg "${owner}")
  if(pkg AND EXISTS /usr/share/doc/${pkg}/copyright)
    list(APPEND TWISTY_FONT_OWNERS ${pkg})
    string(APPEND licences "\n${name}.ttf: ${file} from the Debian package ${pkg}; its licence follows below.")
    if(NOT pkg IN_LIST TWISTY_FONT_PACKAGES)
      list(APPEND TWISTY_FONT_PACKAGES ${pkg})
      file(READ /usr/share/doc/${pkg}/copyright text)
      string(APPEND texts "\n\n==== ${pkg} (/usr/share/doc/${pkg}/copyright) ====\n\n${text}")
    endif()
  else()
    list(APPEND TWISTY_FONT_OWNERS -)
    string(APPEND licences "\n${name}.ttf: ${file}; see the licence that came with it.")
  endif()
endforeach()
string(APPEND licences "\nThe web build keeps only the characters the game shows of each font (subsets).${texts}")
file(WRITE ${CMAKE_BINARY_DIR}/fonts/LICENSES.txt.new "${licences}")
configure_file(${CMAKE_BINARY_DIR}/fonts/LICENSES.txt.new ${CMAKE_BINARY_DIR}/fonts/LICENSES.txt COPYONLY)

file(GLOB_RECURSE res_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(res_stamp ${CMAKE_BINARY_DIR}/resources.stamp)
add_custom_command(OUTPUT ${res_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${TWISTY_RES_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TWISTY_RES_DIR}/Fonts
  ${font_copies}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/fonts/LICENSES.txt ${TWISTY_RES_DIR}/Fonts/LICENSES.txt
  COMMAND ${CMAKE_COMMAND} -E touch ${res_stamp}
  DEPENDS ${res_files} ${CMAKE_BINARY_DIR}/fonts/LICENSES.txt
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
