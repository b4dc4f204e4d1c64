/*
 * Shows a test banner as a small overlay screen that exists only while the banner is visible. A
 * load arrives through the main-loop queue and builds the strip unless the banner is hidden, in
 * which case show() builds it later. The strip carries a component that refits its size each
 * frame, so it follows changes of screen and canvas.
 */
#include "platform/sdk/SimulatedBanner.h"

#include "platform/sdk/SimulatedAds.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::sdk {

namespace {

/// The anchor (and pivot) of each banner position, as fractions of the screen.
glm::vec2 anchorOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1.0f};
    case AdPosition::Bottom:
        return {0.5f, 0.0f};
    case AdPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdPosition::TopRight:
        return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
        return {0.0f, 0.0f};
    case AdPosition::BottomRight:
        return {1.0f, 0.0f};
    case AdPosition::Center:
        break;
    }
    return {0.5f, 0.5f};
}

/// Keeps a banner strip at its size in density-independent units whatever the screen and canvas are.
class BannerFit final : public Component {
public:
    explicit BannerFit(AdSize size) : size_(size) {}

protected:
    void onFrame() override { fit(); }
    void onCreate() override { fit(); }

private:
    // Converts density-independent units to canvas units by way of screen pixels. With a device
    // scale of 3 and a canvas factor of 1.5, each unit becomes 2, so a 320 by 50 banner measures
    // 640 by 100 and its label gets font size 40.
    void fit() {
        const auto* rect = object().getComponent<RectTransform>();
        const Canvas* canvas = rect ? rect->canvas() : nullptr;
        // The canvas factor is a divisor below, so a canvas that has none yet is left for a later
        // frame.
        if (!canvas || canvas->scaleFactor() <= 0.0f) {
            return;
        }
        const float scale = SimulatedAds::deviceScaleFor(engine()) / canvas->scaleFactor();
        const glm::vec2 size{static_cast<float>(size_.width) * scale,
                             static_cast<float>(size_.height) * scale};
        object().getComponent<RectTransform>()->setSizeDelta(size);
        for (Object* child : object().children()) {
            if (auto* r = child->getComponent<RectTransform>()) {
                r->setSizeDelta(size);
            }
            if (auto* t = child->getComponent<Text>()) {
                t->setFontSize(size.y * 0.4f);
            }
        }
    }
    AdSize size_;
};

} // namespace

SimulatedBanner::SimulatedBanner(SimContext context, std::string unitId, AdSize size, AdPosition position)
    : context_(context), unitId_(std::move(unitId)), size_(size), position_(position) {}

void SimulatedBanner::load(const AdRequest&) {
    if (destroyed_) {
        return;
    }
    context_.queue.post(context_.now() + context_.settings.loadSeconds, life_, [this] {
        // A failed load ends silently: no strip appears and the loaded handler is not called.
        if (!context_.settings.loadsFail) {
            arrive();
        }
    });
}

void SimulatedBanner::arrive() {
    loaded_ = true;
    // A hidden banner still counts as loaded and still reports it; only the strip waits for
    // show().
    if (!hidden_) {
        build();
    }
    if (onLoaded_) {
        onLoaded_();
    }
}

void SimulatedBanner::build() {
    // A repeated load or show leaves the strip that is already up alone.
    if (screen_ && screen_->isOpen()) {
        return;
    }
    screen_ = std::make_unique<OverlayScreen>(context_.engine, "AdBanner", OverlayScreen::bannerOrder, false);
    const glm::vec2 anchor = anchorOf(position_);
    Object& strip =
        screen_->panel("AdBannerStrip", anchor, anchor, {0.0f, 0.0f}, Color::bytes(250, 250, 250));
    // With the pivot equal to the anchor the strip lies inside the screen edge: at Bottom, its
    // lower middle sits on the screen's lower middle.
    strip.getComponent<RectTransform>()->setPivot(anchor);
    Text& text =
        screen_->label("AdBannerText", strip, {0.5f, 0.5f}, {0.0f, 0.0f}, "Test Ad \xc2\xb7 banner", 20.0f);
    text.setColor(Color::bytes(40, 40, 40));
    strip.addComponent<BannerFit>(size_);
}

void SimulatedBanner::show() {
    hidden_ = false;
    if (loaded_ && !destroyed_) {
        build();
    }
}

void SimulatedBanner::hide() {
    hidden_ = true;
    // Only the screen goes; loaded_ stays, so show() can rebuild the strip without a new load.
    screen_.reset();
}

void SimulatedBanner::destroy() {
    destroyed_ = true;
    screen_.reset();
    // Drops a load still in the queue. arrive() does not look at destroyed_, so without this a
    // late load would build the strip again.
    life_.reset();
}

bool SimulatedBanner::isVisible() const {
    return screen_ && screen_->isOpen();
}

} // namespace platform::sdk
