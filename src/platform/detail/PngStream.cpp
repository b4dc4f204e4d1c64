/*
 * Writes a PNG file through libpng, a band of rows at a time. The constructor opens the file and
 * writes the header, write adds rows, and finish ends the data and decides whether the file stays,
 * so the calls must come in that order. They share one state whose failed flag stays set: after
 * the first failure guarded skips each further libpng call and the first message is kept.
 * Destruction deletes a file that was opened but not finished.
 */
#include "platform/detail/PngStream.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform::detail {

struct PngStreamState {
    std::filesystem::path file;
    std::FILE* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    int height = 0;
    // Rows handed to libpng so far; it must equal height before the file can be ended.
    int written = 0;
    bool failed = false;
    bool finished = false;
    std::string error;
    // libpng's message, copied before it jumps back out of the failed call.
    char message[256] = {};
};

namespace {

[[noreturn]] void onError(png_structp png, png_const_charp text) {
    auto* s = static_cast<PngStreamState*>(png_get_error_ptr(png));
    // A fixed buffer needs no allocation, so no exception can start inside libpng's frames; longer
    // messages are cut to 255 characters.
    std::snprintf(s->message, sizeof s->message, "%s", text ? text : "libpng error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Every libpng call that may fail runs here: libpng reports a failure by a long jump back to the
// setjmp below, across libpng's own frames only (nothing of ours with a destructor lies between).
template <class Fn> bool guarded(PngStreamState& s, const Fn& call) {
    if (s.failed) {
        return false;
    }
    // The jump target is set anew for each call, because the one from an earlier call dies when
    // that call's frame returns.
    if (setjmp(png_jmpbuf(s.png))) {
        s.failed = true;
        s.error = s.message;
        return false;
    }
    call();
    return true;
}

} // namespace

PngStream::PngStream(const std::filesystem::path& file, int width, int height)
    : impl_(std::make_unique<PngStreamState>()) {
    PngStreamState& s = *impl_;
    s.file = file;
    s.width = width;
    s.height = height;
    // Refused before the file is opened, since opening with "wb" would empty an existing file of
    // that name.
    if (width <= 0 || height <= 0) {
        s.failed = true;
        s.error = "empty picture";
        return;
    }
    s.out = std::fopen(file.string().c_str(), "wb");
    if (!s.out) {
        s.failed = true;
        s.error = std::strerror(errno);
        return;
    }
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, onError, onWarning);
    s.info = s.png ? png_create_info_struct(s.png) : nullptr;
    if (!s.info) {
        s.failed = true;
        s.error = "out of memory";
        return;
    }
    guarded(s, [&] {
        png_init_io(s.png, s.out);
        png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(s.png, s.info);
    });
}

PngStream::~PngStream() {
    PngStreamState& s = *impl_;
    if (s.png) {
        png_destroy_write_struct(&s.png, s.info ? &s.info : nullptr);
    }
    if (s.out) {
        std::fclose(s.out);
    }
    if (!s.finished && s.out) {
        // A picture cut short is no picture.
        std::error_code ignored;
        std::filesystem::remove(s.file, ignored);
    }
}

bool PngStream::write(const unsigned char* pixels, int rows, int pitch) {
    PngStreamState& s = *impl_;
    // Checked before a single row is written: with height 10 and 8 rows written, a band of 3 would
    // make 11 and fails whole.
    if (!s.failed && (rows < 0 || s.written + rows > s.height)) {
        s.failed = true;
        s.error = "more rows than the picture has";
    }
    return guarded(s, [&] {
        for (int row = 0; row < rows; ++row) {
            png_write_row(s.png, pixels + static_cast<std::ptrdiff_t>(row) * pitch);
        }
        s.written += rows;
    });
}

bool PngStream::finish() {
    PngStreamState& s = *impl_;
    if (!s.failed && s.written != s.height) {
        s.failed = true;
        s.error = "the picture ended early";
    }
    const bool ended = guarded(s, [&] { png_write_end(s.png, nullptr); });
    // Buffered bytes may fail to reach the disk only at the flush. The test of ended comes first
    // because out may be null after a failed constructor, and fflush on null would flush every
    // open stream.
    if (ended && (std::fflush(s.out) != 0 || std::ferror(s.out))) {
        s.failed = true;
        s.error = std::strerror(errno);
    }
    s.finished = !s.failed;
    return s.finished;
}

const std::string& PngStream::error() const {
    return impl_->error;
}

} // namespace platform::detail
