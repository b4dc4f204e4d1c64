#include "screens/FPSDisplay.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/Gui.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float smoothing = 0.1f;
constexpr platform::Color readoutColor{0.0f, 0.0f, 0.5f, 1.0f};
} // namespace

std::string FPSDisplay::readout() const {
    const float ms = deltaTime * 1000.0f;
    char text[64];
    // At time scale 0 the smoothed time decays to nothing: the rate is then without bound.
    if (deltaTime > 0.0f) {
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(ms),
                      static_cast<double>(1.0f / deltaTime));
    } else {
        std::snprintf(text, sizeof text, "%.1f ms (\u221e fps)", static_cast<double>(ms));
    }
    return text;
}

// The label is asked for every frame; the immediate-mode pass draws it over the canvases.
void FPSDisplay::onFrame() {
    deltaTime += (engine().time().deltaTime() - deltaTime) * smoothing;
    const glm::ivec2 screen = engine().screenSize();
    const int k = 2 * screen.y / 100;
    scene().service<platform::Gui>().label(
        glm::vec4(0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(k)), readout(), 5 * k,
        readoutColor, platform::TextAnchor::UpperLeft);
}
