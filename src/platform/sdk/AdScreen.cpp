/*
 * Shows a test advertisement on a pausing OverlayScreen and advances it one step per update(). The
 * constructor builds the card. Each update() then looks, in this order, for an outcome already
 * reached, a screen that has vanished, a close request and the end of the countdown. The close
 * button only sets a flag, so the objects are taken down from update() and not from inside their
 * own click. Leaving Running always goes through finish().
 */
#include "platform/sdk/AdScreen.h"

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace platform::sdk {

namespace {

// The look of the simulated advertiser's screen: dark, with a bright card that says plainly it is a test.
constexpr Color backdrop = Color::bytes(12, 14, 22, 190);
constexpr Color card = Color::bytes(40, 48, 72);
constexpr Color bar = Color::bytes(255, 196, 0);
constexpr Color barGround = Color::bytes(70, 76, 96);
constexpr float barWidth = 900.0f;

std::string countdownText(AdScreen::Format format, int secondsLeft) {
    if (format == AdScreen::Format::RewardedVideo) {
        return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "Reward earned";
    }
    return secondsLeft > 0 ? "Closes in " + std::to_string(secondsLeft) + " s" : "";
}

} // namespace

// A length that is zero, negative or not a number becomes 0, and the first update() to reach the
// timer then ends as Watched.
AdScreen::AdScreen(Engine& engine, Format format, const std::string& unitId, double seconds)
    : engine_(engine), format_(format), seconds_(seconds > 0.0 ? seconds : 0.0) {
    screen_ = std::make_unique<OverlayScreen>(engine, "AdScreen", OverlayScreen::screenOrder, true);
    build(unitId);
}

void AdScreen::build(const std::string& unitId) {
    OverlayScreen& s = *screen_;
    s.panel("AdBackdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, backdrop, &s.root());
    Object& box = s.panel("AdCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100.0f, 620.0f}, card, &s.root());
    const bool video = format_ == Format::RewardedVideo;
    Text& title = s.label("AdTitle", box, {0.5f, 0.82f}, {1000.0f, 110.0f},
                          video ? "TEST AD \xc2\xb7 Rewarded video" : "TEST AD \xc2\xb7 Full-screen", 64.0f);
    title.setBold(true);
    s.label("AdUnit", box, {0.5f, 0.66f}, {1000.0f, 50.0f}, "unit " + unitId, 30.0f)
        .setColor(Color::bytes(170, 180, 205));
    countdown_ = &s.label("AdCountdown", box, {0.5f, 0.47f}, {1000.0f, 80.0f}, "", 56.0f);
    s.panel("AdBarGround", {0.5f, 0.33f}, {0.5f, 0.33f}, {barWidth, 28.0f}, barGround, &box);
    // The bar grows from the left edge of its ground as the advertisement runs.
    Object& fill = s.panel("AdBar", {0.5f, 0.33f}, {0.5f, 0.33f}, {0.0f, 28.0f}, bar, &box);
    progress_ = fill.getComponent<RectTransform>();
    // With the pivot on its left edge and an offset of -450, half of the 900 wide ground, the bar
    // keeps its left end in place while update() changes only its width.
    progress_->setPivot({0.0f, 0.5f});
    progress_->setAnchoredPosition({-barWidth / 2.0f, 0.0f});
    Object& close = s.button("AdClose", box, {0.5f, 0.14f}, {520.0f, 96.0f},
                             video ? "Close (no reward)" : "Close", [this] { closeAsked_ = true; });
    s.holdFocus(close, close);
    countdown_->setText(countdownText(format_, static_cast<int>(std::ceil(seconds_))));
}

AdScreen::Outcome AdScreen::update() {
    if (outcome_ != Outcome::Running) {
        return outcome_;
    }
    if (!screen_->isOpen()) {
        // Its objects went with the scene (the engine is closing): nothing was watched.
        finish(Outcome::ClosedEarly);
        return outcome_;
    }
    const Input& in = engine_.input();
    // Close requests come before the timer, so a video closed in the very frame its countdown
    // would run out still ends as ClosedEarly.
    if (closeAsked_ || in.keyDown("Escape") || in.padDown(PadButton::B)) {
        finish(format_ == Format::FullScreen ? Outcome::Watched : Outcome::ClosedEarly);
        return outcome_;
    }
    // The overlay has set the time scale to 0, so only unscaled time moves the countdown on.
    shown_ += engine_.time().unscaledDeltaTime();
    if (shown_ >= seconds_) {
        finish(Outcome::Watched);
        return outcome_;
    }
    // Here shown_ is below seconds_, so the division below cannot be by zero and the rounded-up
    // count is at least 1. With 5 s in all and 1.2 s shown, the text says 4 and the bar is 900 *
    // 0.24 = 216 wide.
    const double left = seconds_ - shown_;
    countdown_->setText(countdownText(format_, static_cast<int>(std::ceil(left))));
    progress_->setSizeDelta({barWidth * static_cast<float>(shown_ / seconds_), 28.0f});
    return outcome_;
}

void AdScreen::finish(Outcome outcome) {
    outcome_ = outcome;
    // Both pointers are borrowed from objects that close() destroys, so they are dropped with
    // them.
    countdown_ = nullptr;
    progress_ = nullptr;
    screen_->close();
}

} // namespace platform::sdk
