/*
 * Runs one full-screen advertisement through load, show and close, with the load timed by the
 * queue and the screen handed to SimulatedAds.
 */
#include "platform/sdk/SimulatedInterstitial.h"

#include "platform/sdk/SimulatedAds.h"

namespace platform::sdk {

void SimulatedInterstitial::load(const AdRequest&) {
    if (destroyed_) {
        return;
    }
    context_.queue.post(context_.now() + context_.settings.loadSeconds, life_,
                        [this] { loaded_ = !context_.settings.loadsFail; });
}

void SimulatedInterstitial::show() {
    if (destroyed_ || !loaded_) {
        return;
    }
    // An advertisement is shown once; the next one needs a new load.
    loaded_ = false;
    ads_.present(AdScreen::Format::FullScreen, unitId_, context_.settings.fullScreenSeconds, life_,
                 [this](AdScreen::Outcome) {
                     if (onClosed_) {
                         auto closed = onClosed_;
                         closed();
                     }
                 });
}

void SimulatedInterstitial::destroy() {
    destroyed_ = true;
    loaded_ = false;
    // Both the queued load and the shown screen's handler hang on life_, so neither reaches this
    // object afterwards.
    life_.reset();
}

} // namespace platform::sdk
