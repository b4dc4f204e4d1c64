# Our own code builds without warnings. CI (and any developer who wants it) makes them errors; a
# user's build of any type with another compiler release must not fail on a warning it adds.
option(BRICKFORT_WERROR "Treat warnings as errors (CI turns this on)" OFF)
add_library(brickfort_warnings INTERFACE)
target_compile_options(brickfort_warnings INTERFACE -Wall -Wextra)
if(BRICKFORT_WERROR)
  target_compile_options(brickfort_warnings INTERFACE -Werror)
endif()
# GCC 12 reports -Wrestrict inside libstdc++'s own string code at -O3 (a Release build) where nothing
# overlaps: GCC bug 105329. It stays a warning, never an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(brickfort_warnings INTERFACE -Wno-error=restrict)
endif()

# The sanitizers reach everything that links the engine (game, app, tests, benchmarks), not the
# build-time asset tools: those only run on our own committed sources.
add_library(brickfort_sanitize INTERFACE)
if(BRICKFORT_SANITIZE)
  target_compile_options(brickfort_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(brickfort_sanitize INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
  # The game's lean exit leaves what the process's end frees; a leak check needs everything freed.
  target_compile_definitions(brickfort_sanitize INTERFACE BRICKFORT_FULL_TEARDOWN)
endif()
