#include "platform/Random.h"

#include <algorithm>

namespace platform {

namespace {

std::uint32_t freshSeed() {
    std::random_device device;
    return device();
}

} // namespace

Random::Random(std::optional<std::uint32_t> seed) : engine_(seed ? *seed : freshSeed()) {}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
    // Draws at or above the last whole multiple of span would favour the low values: draw again.
    constexpr std::uint64_t outcomes = std::uint64_t{1} << 32;
    const std::uint64_t limit = outcomes - outcomes % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) {
        draw = engine_();
    }
    return static_cast<int>(std::int64_t{minInclusive} + static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
    // Dividing by the largest draw (not one past it) makes both ends reachable.
    const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    const double value = min + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

void Random::reseed(std::uint32_t seed) {
    engine_.seed(seed);
}

} // namespace platform
