# Precompiled headers: the standard library headers that nearly every file of a library
# parses (and, for the tests, googletest) are compiled once per library or test binary
# instead of once per file. Only outside headers go in, never the game's own, so a file
# still has to include what it uses from the game. JSON stays out: loading it costs the
# files that do not use it more than it saves the others.
#
# GCC 12 loses the "#pragma GCC diagnostic" lines of a precompiled header, and libstdc++
# has them in bits/char_traits.h to silence false -Warray-bounds and -Wstringop-* alarms
# that -O2 raises in its string code. So an optimised GCC 12 build precompiles only the
# headers that do not include it, and the tests there get no googletest.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
set(DECANT_PRECOMPILED_HEADERS
  <algorithm> <any> <array> <cmath> <cstdint> <functional> <map> <optional> <set> <span>
  <unordered_map> <utility> <vector>)
set(DECANT_PRECOMPILED_STRING_HEADERS
  <atomic> <chrono> <filesystem> <fstream> <memory> <sstream> <string> <string_view> <thread>)
set(DECANT_PRECOMPILE_STRINGS ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(DECANT_PRECOMPILE_STRINGS OFF)
endif()

# decant_precompile_headers(target [header...]): the standard set and, where the string
# headers may be precompiled, the extra headers (which include them).
function(decant_precompile_headers target)
  set(headers ${DECANT_PRECOMPILED_HEADERS})
  if(DECANT_PRECOMPILE_STRINGS)
    list(APPEND headers ${DECANT_PRECOMPILED_STRING_HEADERS} ${ARGN})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
