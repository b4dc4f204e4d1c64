#pragma once

#include "platform/Color.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>
#include <string>

/// The panels the control panel opens over a battle: pause and loading. Both fill their parent (the
/// control panel) and are placed at its centre; sizes are reference pixels of the battle canvas.
namespace content {

struct PausePanelDef {
    /// Dims the battle behind the panel and takes every touch meant for it.
    platform::Color shade{0.0f, 0.0f, 0.0f, 0.6f};
    glm::vec2 windowSize{820.0f, 420.0f};
    /// The nine-slice frame's 16-px border drawn 3 reference pixels per sprite pixel.
    float frameScale = 3.0f;
    float titleSize = 96.0f;
    float hintSize = 40.0f;
    std::string title = "PAUSED";
    /// Until the panel has buttons of its own, the pause key resumes.
    std::string hint = "Esc, P or Start to resume";
};

struct LoadingPanelDef {
    /// Opaque: the next scene is built behind it.
    platform::Color background{0.05f, 0.06f, 0.08f, 1.0f};
    float textSize = 72.0f;
    std::string text = "LOADING...";
};

/// A root object named "PanelPause".
platform::Template pausePanelTemplate(const PausePanelDef& def = {});
/// A root object named "PanelLoading".
platform::Template loadingPanelTemplate(const LoadingPanelDef& def = {});

} // namespace content
