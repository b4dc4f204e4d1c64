# Every dependency is an installed Debian package; nothing is vendored or downloaded.
find_package(SDL2 REQUIRED CONFIG)
# Debian's SDL2_image config ships a broken version file, so no version is asked for.
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# The game loads SDL_mixer by this name when it opens the sound device.
set(BRICKFORT_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0" CACHE STRING "SDL_mixer's shared library, as loaded at run time")
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
# Screenshots are written a band of rows at a time (SDL_image saves whole pictures only).
find_package(PNG REQUIRED)
find_package(CLI11 REQUIRED CONFIG)
find_package(Threads REQUIRED)
if(BRICKFORT_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BRICKFORT_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()

set(BRICKFORT_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of the DejaVu fonts")
if(NOT EXISTS "${BRICKFORT_FONT_DIR}/DejaVuSans.ttf")
  message(FATAL_ERROR "DejaVu fonts not found in ${BRICKFORT_FONT_DIR} (install fonts-dejavu-core)")
endif()
