# Warnings are errors everywhere in our own code.
add_library(brickfort_warnings INTERFACE)
target_compile_options(brickfort_warnings INTERFACE -Wall -Wextra -Werror)

if(BRICKFORT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
