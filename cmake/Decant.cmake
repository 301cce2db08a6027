# One static library per subsystem folder of src/, built from every .cpp found in it.
# Game code sees src/ as its include root and reaches the outside only through platform.
#
# The libraries form a line, each built on the one before it and never on one after it:
set(DECANT_LIBRARY_LINE platform ads state solver puzzle rewards app)
# ads (advert and analytics fronts) needs only the engine; state (game manager, data
# store, sound, shell screens) shows adverts; solver (the pouring rules and the exact
# search, shared by the board and the level tool) reads level records; the board and the
# gameplay screen use the game state and the solver; the win popup, chests and challenges
# use the board; the app builds the scenes out of all of them. tests/structure checks the
# #include lines against this line.

# What every library of the game is built with: the precompiled headers and, under the
# sanitizers, -O1 (what they are made for: unoptimised, the game's code runs the tests
# two to three times slower; the tests' own code stays unoptimised).
function(decant_library_options target)
  decant_precompile_headers(${target})
  if(DECANT_SANITIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
  endif()
endfunction()

# decant_<subsystem> from src/<subsystem>/, linked to `below`, the library it is built on.
function(decant_game_library subsystem below)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${subsystem}/*.cpp)
  add_library(decant_${subsystem} STATIC ${sources})
  target_include_directories(decant_${subsystem} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(decant_${subsystem} PUBLIC decant_${below})
  decant_library_options(decant_${subsystem})
endfunction()
