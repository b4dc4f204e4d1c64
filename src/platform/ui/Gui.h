#pragma once

#include "platform/Color.h"
#include "platform/Scene.h"
#include "platform/ui/TextAnchor.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace platform {

/// A label queued for this frame's immediate-mode pass.
struct GuiLabel {
    glm::vec4 rect{0.0f}; ///< x, y, width, height in screen pixels, origin top-left, y down
    std::string text;
    int fontSize = 16; ///< screen pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

/// Immediate-mode labels (get it with `scene.service<Gui>()`): every label asked for during a frame is
/// drawn over the canvases at the end of that frame, then forgotten. Rectangles are in screen pixels
/// from the top-left corner, as immediate-mode GUIs measure them.
class Gui final : public SceneService {
public:
    explicit Gui(Scene&) {}

    void label(glm::vec4 screenRect, std::string text, int fontSize, Color color,
               TextAnchor alignment = TextAnchor::UpperLeft) {
        labels_.push_back({screenRect, std::move(text), fontSize, color, alignment});
    }
    const std::vector<GuiLabel>& labels() const { return labels_; }
    /// UI layer, at the start of every frame.
    void clear() { labels_.clear(); }

private:
    std::vector<GuiLabel> labels_;
};

} // namespace platform
