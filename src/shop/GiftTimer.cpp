#include "shop/GiftTimer.h"

#include <cstdio>

namespace giftTimer {

bool isDue(std::int64_t spanSeconds) {
    return spanSeconds >= periodSeconds;
}

// The countdown ends one second early: it shows 00:00:00 during the last second of the wait, so
// what it reads is the wait left minus one second, in whole hours, minutes and seconds.
std::string countdown(std::int64_t spanSeconds) {
    const std::int64_t left = periodSeconds - spanSeconds - 1;
    const std::int64_t shown = left < 0 ? 0 : left;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(shown / 3600),
                  static_cast<long long>(shown / 60 % 60), static_cast<long long>(shown % 60));
    return text;
}

} // namespace giftTimer
