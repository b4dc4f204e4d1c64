# Warnings are errors everywhere in our own code.
add_library(brickfort_warnings INTERFACE)
target_compile_options(brickfort_warnings INTERFACE -Wall -Wextra -Werror)

# The sanitizers reach everything that links the engine (game, app, tests, benchmarks), not the
# build-time asset tools: those only run on our own committed sources.
add_library(brickfort_sanitize INTERFACE)
if(BRICKFORT_SANITIZE)
  target_compile_options(brickfort_sanitize INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(brickfort_sanitize INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
