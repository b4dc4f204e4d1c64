#pragma once

class SaveStore;

/// The rate prompt's rule, the same on the result screen and on the title menu (only the default
/// period differs): the prompt shows whenever "countRun" is a positive whole multiple of "rateCount",
/// and every visit that does not show it moves "countRun" on by one. "Rate" stops it for good.
namespace screens::rate {

/// "countRun" once the player has rated: below 0, so the prompt never shows again.
inline constexpr int ratedForGood = -10;
/// The period after "Later".
inline constexpr int periodAfterLater = 10;
/// Stars from which a rating sends the player to the store page.
inline constexpr int storeFromStars = 4;

struct Counters {
    int countRun = 0;
    int rateCount = 0;
};

/// Reads the two counters (the period with `defaultPeriod`) and applies the rule; true when the
/// prompt is to be shown. A visit that does not show it writes "countRun" + 1 and saves the store.
bool decide(SaveStore& store, int defaultPeriod, Counters& read);
/// "Rate": the prompt never shows again; the store is saved.
void rated(SaveStore& store);
/// "Later": one visit on, and the period becomes 10.
void later(SaveStore& store, const Counters& read);

} // namespace screens::rate
