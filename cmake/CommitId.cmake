# Writes the build's commit into the built GlobalSettingData.json (the build details' commit):
# git's short commit of the source tree, or "unknown" outside a git checkout.
# usage: cmake -DSRC_DIR=... -DFILE=.../GlobalSettingData.json -P CommitId.cmake
execute_process(COMMAND git -C "${SRC_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR commit STREQUAL "")
  set(commit "unknown")
endif()
if(NOT EXISTS "${FILE}")
  return()
endif()
file(READ "${FILE}" text)
string(REGEX REPLACE "\"CommitId\": \"[^\"]*\"" "\"CommitId\": \"${commit}\"" new "${text}")
if(NOT new STREQUAL text)
  file(WRITE "${FILE}" "${new}")
endif()
