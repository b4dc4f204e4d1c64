#pragma once

// Private to the platform: a PNG file written a band of rows at a time.
#include <filesystem>
#include <memory>
#include <string>

namespace platform::detail {

struct PngStreamState;

/// Writes an 8-bit RGBA picture to a PNG file band by band, so saving a picture never needs a second
/// whole copy of it in memory. The file holds the same bytes as SDL_image's writer makes of an RGBA32
/// surface (no interlace, libpng's default filters and compression), so pictures stay comparable.
class PngStream final {
public:
    PngStream(const std::filesystem::path& file, int width, int height);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    /// The next `rows` rows of the picture, `pitch` bytes apart, top row first.
    bool write(const unsigned char* pixels, int rows, int pitch);
    /// Ends the file once every row is written; false if anything failed on the way (the partial
    /// file is then removed).
    bool finish();
    /// Why it failed, when it did.
    const std::string& error() const;

private:
    std::unique_ptr<PngStreamState> impl_;
};

} // namespace platform::detail
