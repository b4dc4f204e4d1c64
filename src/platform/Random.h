#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace platform {

/// The game's random draws. The arithmetic over the generator is our own rather than the standard
/// distributions', whose results differ between standard libraries: one seed gives one game everywhere.
class Random final {
public:
    /// Seeded with `seed`, or from std::random_device when there is none.
    explicit Random(std::optional<std::uint32_t> seed);

    /// A whole number in [minInclusive, maxExclusive), every value equally likely; minInclusive when
    /// the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// A real number between min and max, both ends included.
    float range(float min, float max);
    void reseed(std::uint32_t seed);

private:
    std::mt19937 engine_;
};

} // namespace platform
