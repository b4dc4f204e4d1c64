#pragma once

// Private to the platform: PNG files read through libpng.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace platform::detail {

/// Reads a PNG file into a new surface (the caller frees it) of `format`, RGBA32 or ARGB8888, whatever
/// its colour type: a palette, grey or a transparent colour are expanded, 16-bit channels cut to 8,
/// the way SDL_image's loader and SDL's conversion together gave them. Null, with the reason in
/// `error`, when the file cannot be read or decoded. Callers check the picture's size first
/// (Image::refusal).
SDL_Surface* readPng(const std::filesystem::path& file, std::string& error,
                     Uint32 format = SDL_PIXELFORMAT_RGBA32);

} // namespace platform::detail
