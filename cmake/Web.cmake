# The web build (emcmake cmake -S . -B build-web): the game as WebAssembly + WebGL2 with its own page,
# static files only, in build-web/site. `make web` runs it; the generated art comes from the desktop
# build's resources (its generators are desktop programs), given as TWISTY_HOST_RESOURCES.
set(TWISTY_HOST_RESOURCES "" CACHE PATH "The desktop build's resources folder (generated art and sound)")
if(NOT IS_DIRECTORY "${TWISTY_HOST_RESOURCES}/Skins")
  message(FATAL_ERROR "TWISTY_HOST_RESOURCES must name a desktop build's resources (make web sets it)")
endif()

set(TWISTY_WARNINGS -Wall -Wextra)
set(site ${CMAKE_BINARY_DIR}/site)

# Header-only libraries from the system, one folder each: never the host's /usr/include as a whole.
set(hostinc ${CMAKE_BINARY_DIR}/hostinc)
file(MAKE_DIRECTORY ${hostinc})
foreach(lib glm nlohmann fmt spdlog stb imgui)
  if(NOT EXISTS ${hostinc}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${hostinc}/${lib} SYMBOLIC)
  endif()
endforeach()

file(GLOB_RECURSE game_srcs CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/*.cpp ${CMAKE_SOURCE_DIR}/src/data/*.cpp
  ${CMAKE_SOURCE_DIR}/src/services/*.cpp ${CMAKE_SOURCE_DIR}/src/framework/*.cpp
  ${CMAKE_SOURCE_DIR}/src/cube/*.cpp ${CMAKE_SOURCE_DIR}/src/rewards/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER game_srcs EXCLUDE REGEX "/backends/")
file(GLOB_RECURSE web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backends/web/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backends/headless/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backends/gl/*.cpp)
# The window backend's renderer, text layout and UI geometry are shared with the web.
set(shared_srcs
  ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/GlRenderer.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/UiGeometry.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/TextEngine.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backends/sdl/LineBreaks.cpp)
foreach(f ${shared_srcs})
  if(EXISTS ${f})
    list(APPEND web_srcs ${f})
  endif()
endforeach()

add_executable(twisty ${game_srcs} ${web_srcs})
set_target_properties(twisty PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
target_include_directories(twisty PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(twisty SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/cmake/web/include ${hostinc} ${hostinc}/imgui)
target_compile_definitions(twisty PRIVATE GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY SPDLOG_HEADER_ONLY
  TWISTY_VERSION="${PROJECT_VERSION}")
# -O2: measured faster to build than -O3/LTO and as quick in play. Exceptions are caught (JSON parsing).
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "")
# The shim's coroutines are the toolchain's experimental ones; its notice about that is no news.
target_compile_options(twisty PRIVATE ${TWISTY_WARNINGS} -Wno-deprecated-experimental-coroutine -O2 -fexceptions)

# The data the game loads, packed once: the resources with fonts cut to the characters the game uses.
set(web_res ${CMAKE_BINARY_DIR}/resources)
file(GLOB_RECURSE res_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/* ${CMAKE_SOURCE_DIR}/web/*)
# The faces of skins 2 and up go into twisty-later.data, fetched after the first frame.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/resources.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_res}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TWISTY_HOST_RESOURCES} ${web_res}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources ${web_res}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${CMAKE_SOURCE_DIR} -DFILE=${web_res}/GlobalSettingData.json
    -P ${CMAKE_SOURCE_DIR}/cmake/CommitId.cmake
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web_resources.py ${web_res} ${CMAKE_SOURCE_DIR}/resources
    ${site}/twisty-later.data
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/resources.stamp
  DEPENDS ${res_files} ${CMAKE_SOURCE_DIR}/scripts/web_resources.py
  COMMENT "Web resources: fonts subset, textures packed")
add_custom_target(twisty_web_resources DEPENDS ${CMAKE_BINARY_DIR}/resources.stamp)
add_dependencies(twisty twisty_web_resources)

set(exports "_main,_twisty_run_script,_twisty_script_state,_twisty_dump,_twisty_save_failing,_malloc,_free")
target_link_options(twisty PRIVATE -O2 -fexceptions
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -lopenal -lidbfs.js
  -sEXPORTED_FUNCTIONS=${exports} -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  "--preload-file=${web_res}@/resources")
set_property(TARGET twisty APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
  ${CMAKE_BINARY_DIR}/resources.stamp)

# The page, manifest, icons and service worker beside the build.
add_custom_command(TARGET twisty POST_BUILD
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web_site.py ${CMAKE_SOURCE_DIR}/web ${site}
    ${TWISTY_HOST_RESOURCES} ${PROJECT_VERSION}
  COMMENT "Web page, manifest and service worker")
