#include "screens/RateRule.h"

#include "save/SaveKeys.h"
#include "save/SaveStore.h"

namespace screens::rate {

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
    store.setInt(SaveKeys::countRun, read.countRun + 1);
    store.save();
    return false;
}

void rated(SaveStore& store) {
    store.setInt(SaveKeys::countRun, ratedForGood);
    store.save();
}

void later(SaveStore& store, const Counters& read) {
    store.setInt(SaveKeys::countRun, read.countRun + 1);
    store.setInt(SaveKeys::rateCount, periodAfterLater);
}

} // namespace screens::rate
