#pragma once

namespace platform {

/// A colour with straight (not premultiplied) alpha, each channel 0..1. Sprites multiply their
/// pixels by it, so white leaves a sprite as drawn and alpha 0 hides it.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// From 0..255 channels, as pixel editors show them.
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace platform
