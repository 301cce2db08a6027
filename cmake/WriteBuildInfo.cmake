# Run at every build (cmake -P): writes OUT, a header naming the commit the game is built
# from, and rewrites it only when the commit changed, so an unchanged tree rebuilds
# nothing. SOURCE_DIR is the source tree; outside a git checkout the commit reads "unknown".
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
if(NOT failed AND NOT changes STREQUAL "")
  string(APPEND commit "-modified")
endif()
set(text "#pragma once\n// Written by the build (cmake/WriteBuildInfo.cmake); not kept in git.\n#define DECANT_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
