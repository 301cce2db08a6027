# Links with the fastest linker the machine has: mold, then lld, then the compiler's own.
# Linking a test binary with its debug information takes GNU ld seconds; mold does it in a
# fraction of that. DECANT_LINKER=<name> picks one (e.g. bfd), "default" leaves the choice
# to the compiler.
set(DECANT_LINKER "" CACHE STRING "Linker for -fuse-ld= (empty: mold, lld or the default)")
if(EMSCRIPTEN OR DECANT_LINKER STREQUAL "default")
  return()
endif()
include(CheckLinkerFlag)
if(DECANT_LINKER)
  set(candidates ${DECANT_LINKER})
else()
  set(candidates mold lld)
endif()
foreach(linker ${candidates})
  check_linker_flag(CXX -fuse-ld=${linker} DECANT_LINKS_WITH_${linker})
  if(DECANT_LINKS_WITH_${linker})
    add_link_options(-fuse-ld=${linker})
    return()
  endif()
endforeach()
if(DECANT_LINKER)
  message(FATAL_ERROR "DECANT_LINKER=${DECANT_LINKER}: the compiler cannot link with it")
endif()
