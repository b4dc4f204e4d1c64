#include "screens/RateRule.h"

#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <limits>

namespace screens::rate {

namespace {
// One visit more; a damaged counter already at the top stays there instead of overflowing.
int oneMore(int countRun) {
    return countRun < std::numeric_limits<int>::max() ? countRun + 1 : countRun;
}
} // namespace

bool decide(SaveStore& store, int defaultPeriod, Counters& read) {
    read.countRun = store.getInt(SaveKeys::countRun, 0);
    read.rateCount = store.getInt(SaveKeys::rateCount, defaultPeriod);
    if (read.countRun < 0) {
        return false;
    }
    // A period of 0 or less (a store edited by hand) never divides: the prompt then only counts on.
    if (read.countRun > 0 && read.rateCount > 0 && read.countRun % read.rateCount == 0) {
        return true;
    }
    store.setInt(SaveKeys::countRun, oneMore(read.countRun));
    store.save();
    return false;
}

void rated(SaveStore& store) {
    store.setInt(SaveKeys::countRun, ratedForGood);
    store.save();
}

void later(SaveStore& store, const Counters& read) {
    store.setInt(SaveKeys::countRun, oneMore(read.countRun));
    store.setInt(SaveKeys::rateCount, periodAfterLater);
}

} // namespace screens::rate
