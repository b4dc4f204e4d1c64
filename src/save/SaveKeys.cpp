#include "save/SaveKeys.h"

namespace SaveKeys {

// Plain decimal, no separator, no leading zeros: level 7 is "RateStar7". Only level numbers the
// game chose or counted itself reach these builders, never outside text.
std::string rateStar(int level) {
    return "RateStar" + std::to_string(level);
}

std::string levelScore(int level) {
    return "level" + std::to_string(level);
}

} // namespace SaveKeys
