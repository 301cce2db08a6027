# One static library per subsystem folder of src/, built from every .cpp found in it.
# Game code sees src/ as its include root and reaches the outside only through platform.
set(DECANT_GAME_LIBRARIES "")

function(decant_game_library subsystem)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${subsystem}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(decant_${subsystem} STATIC ${sources})
  target_include_directories(decant_${subsystem} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(decant_${subsystem} PUBLIC decant_platform)
  set(DECANT_GAME_LIBRARIES ${DECANT_GAME_LIBRARIES} decant_${subsystem} PARENT_SCOPE)
endfunction()

# The game subsystems call each other (the board plays sounds, the game manager loads
# levels), so each links the others; CMake repeats static libraries in a cycle, here
# three times so that a chain of calls through several subsystems always resolves.
function(decant_link_game_libraries)
  foreach(lib ${DECANT_GAME_LIBRARIES})
    set_property(TARGET ${lib} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
    foreach(other ${DECANT_GAME_LIBRARIES})
      if(NOT lib STREQUAL other)
        target_link_libraries(${lib} PUBLIC ${other})
      endif()
    endforeach()
  endforeach()
  set(DECANT_GAME_LIBRARIES ${DECANT_GAME_LIBRARIES} PARENT_SCOPE)
endfunction()
