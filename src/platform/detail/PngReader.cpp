/*
 * Decodes a PNG through libpng into an SDL surface with one of two 32-bit layouts. readPng opens
 * the file and owns the surface, the row table and the error state, while decode fills them
 * through references, so they outlive a long jump out of libpng and can be released afterwards.
 * The conversions must be set up after the header is read and before the row size is asked for,
 * because they change that size.
 */
#include "platform/detail/PngReader.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform::detail {

namespace {

struct ReadState {
    std::string error;
};

// The text is stored in the caller's state before the jump, since control never comes back to this
// function after it.
[[noreturn]] void onError(png_structp png, png_const_charp text) {
    static_cast<ReadState*>(png_get_error_ptr(png))->error = text;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Every colour type becomes 8-bit RGBA, its bytes in the order of `format` (RGBA32 or ARGB8888).
void expandToRgba(png_structp png, png_infop info, Uint32 format) {
    const png_byte type = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // png_set_expand already turns a tRNS chunk into alpha, so the opaque filler is only for
    // pictures with neither. An RGB pixel 10, 20, 30 becomes 10, 20, 30, 255.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        // Reordered as the rows are unpacked: no converted copy of the whole picture afterwards.
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            // ARGB8888 names a packed 32-bit value, so on a little-endian machine its bytes lie in
            // memory as B, G, R, A.
            png_set_bgr(png);
        } else {
            png_set_swap_alpha(png);
        }
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// libpng reports its errors by a long jump back here: nothing with a destructor lives in this frame.
bool decode(std::FILE* in, ReadState& state, Uint32 format, SDL_Surface*& surface,
            std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        state.error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    expandToRgba(png, info, format);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    // The surface holds 4 bytes a pixel, so a row of 100 pixels must unpack to exactly 400 bytes,
    // or libpng would write rows of another length than the surface expects.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        png_error(png, "unexpected row size");
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (!surface) {
        png_error(png, SDL_GetError());
    }
    rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

SDL_Surface* readPng(const std::filesystem::path& file, std::string& error, Uint32 format) {
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_ARGB8888) {
        error = "unsupported pixel format";
        return nullptr;
    }
    std::FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    ReadState state;
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
    const bool ok = decode(in, state, format, surface, rows);
    std::fclose(in);
    if (!ok) {
        // The surface is null if decoding failed before it was made, which SDL_FreeSurface
        // accepts; otherwise a half-filled picture is dropped here.
        SDL_FreeSurface(surface);
        error = state.error.empty() ? "cannot decode " + file.string() : state.error;
        return nullptr;
    }
    return surface;
}

} // namespace platform::detail
