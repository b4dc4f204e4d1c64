/*
 * Runs the shared rate rule once when the menu starts and keeps the counters it read, so that
 * "Later" writes back from those same values.
 */
#include "screens/MenuRate.h"

#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/RateRule.h"

#include "platform/Engine.h"
#include "platform/Links.h"
#include "platform/Object.h"

void MenuRate::onFirstTick() {
    if (!countsVisit) {
        hide();
        return;
    }
    SaveStore store(engine().prefs());
    screens::rate::Counters read;
    const bool prompt = screens::rate::decide(store, SaveKeys::rateCountDefaultAtMenu, read);
    countRun = read.countRun;
    rateCount = read.rateCount;
    if (panelRate) {
        panelRate->setActive(prompt);
    }
}

void MenuRate::Rate() {
    hide();
    SaveStore store(engine().prefs());
    screens::rate::rated(store);
    engine().links().open(storePage);
}

void MenuRate::Later() {
    hide();
    SaveStore store(engine().prefs());
    // With "countRun" 5 and a period of 5 the prompt shows; this stores 6 and 10, so it next shows
    // at 10.
    screens::rate::later(store, {countRun, rateCount});
}

void MenuRate::hide() {
    if (panelRate) {
        panelRate->setActive(false);
    }
}
