#pragma once

#include <filesystem>
#include <vector>

namespace sfx {

/// Writes samples in -1..1 as a 16-bit PCM mono WAV file at kSampleRate, replacing any file there.
/// Throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples);

} // namespace sfx
