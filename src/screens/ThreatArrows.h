#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>
#include <vector>

namespace platform {
class Object;
}
class Bot;

/// Points at every enemy tank in play that the camera does not show: an arrow near the edge of its
/// own rectangle (a layer stretched over the battle screen) on the line from the view's centre to
/// the tank. A tank that is shooting at the base gets the marked look: the marked colour, bigger and
/// pulsing. Tanks are looked up a few times a second; in between, the arrows follow the known ones.
/// The arrows are laid out only for frames that are drawn.
class ThreatArrows final : public platform::Component {
public:
    std::string sprite = "hud_arrow"; ///< points up
    float size = 44.0f;               ///< an arrow's side, reference pixels
    float calmScale = 0.8f;           ///< an unmarked arrow's size over `size`: a hint, not an alarm
    float markedScale = 1.5f;         ///< a marked arrow's size over `size` at the pulse's top
    float pulseRate = 3.0f;           ///< pulses a second of a marked arrow
    float inset = 34.0f;              ///< from the layer's edges to an arrow's centre, reference pixels
    platform::Color calm{1.0f, 1.0f, 1.0f, 0.8f};
    platform::Color marked{1.0f, 0.2f, 0.15f, 1.0f};
    float lookPeriod = 0.25f; ///< seconds between looks for tanks that came into play

    /// Arrows showing now, and how many of them are marked (as last laid out for a drawn frame).
    int shown() const { return shown_; }
    int markedCount() const { return marked_; }

protected:
    void onCreate() override;
    void onFrame() override;
    void onBeforeDraw() override;

private:
    void look();
    platform::Object& arrow(std::size_t i);

    std::vector<platform::Handle<Bot>> enemies_;
    std::vector<platform::Handle<platform::Object>> arrows_;
    float sinceLook_ = 1.0e9f;
    int shown_ = 0;
    int marked_ = 0;
};
