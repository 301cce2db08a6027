# Precompiled headers: the standard library headers that nearly every file of a library
# parses (and, for the tests, googletest) are compiled once per library or test binary
# instead of once per file. Only outside headers go in, never the game's own, so a file
# still has to include what it uses from the game. JSON stays out: loading it costs the
# files that do not use it more than it saves the others.
#
# GCC before 13 forgets the "#pragma GCC diagnostic" lines of a precompiled header, and
# libstdc++ uses them to silence false -Warray-bounds and -Wstringop-* alarms in its string
# code that -O2 raises; so an optimised GCC 12 build parses the headers as before.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them anywhere.
set(DECANT_PRECOMPILED_STD_HEADERS
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstdint> <filesystem>
  <fstream> <functional> <map> <memory> <optional> <sstream> <string> <string_view>
  <thread> <unordered_map> <utility> <vector>)
set(DECANT_PRECOMPILE ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(DECANT_PRECOMPILE OFF)
endif()

# decant_precompile_headers(target [header...]): the standard set and any extra headers.
function(decant_precompile_headers target)
  if(DECANT_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE ${DECANT_PRECOMPILED_STD_HEADERS} ${ARGN})
  endif()
endfunction()
