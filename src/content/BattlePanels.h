#pragma once

#include "content/BattlePanelsKit.h"
#include "platform/Color.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>
#include <string>

/// The panels that open over a battle: pause, continue offer and loading. Each fills its parent (the
/// control panel) and is placed at its centre; sizes are reference pixels of the battle canvas.
namespace content {

struct PausePanelDef {
    /// Dims the battle behind the panel and takes every touch meant for it.
    platform::Color shade{0.0f, 0.0f, 0.0f, 0.6f};
    glm::vec2 windowSize{1040.0f, 640.0f};
    /// The nine-slice frame's 16-px border drawn 3 reference pixels per sprite pixel.
    float frameScale = 3.0f;
    float titleSize = 96.0f;
    float titleY = 200.0f; ///< from the window's centre
    std::string title = "PAUSED";
    kit::ButtonLook button{{300.0f, 112.0f}, 3.0f, 60.0f, 40.0f};
    float buttonRowY = 20.0f;
    float buttonSpacing = 320.0f; ///< centre to centre
    float switchSize = 128.0f;
    float switchIconSize = 72.0f;
    float switchRowY = -170.0f;
    float switchSpacing = 180.0f;
    /// Switch pictures, index 0 for value 0 (on) and 1 for value 1 (off).
    std::string soundOn = "icon_sound_on";
    std::string soundOff = "icon_sound_off";
    std::string musicOn = "icon_music_on";
    std::string musicOff = "icon_music_off";
};

struct ContinuePanelDef {
    platform::Color shade{0.0f, 0.0f, 0.0f, 0.6f};
    glm::vec2 windowSize{1100.0f, 600.0f};
    float frameScale = 3.0f;
    float titleSize = 88.0f;
    float titleY = 190.0f;
    std::string title = "CONTINUE?";
    float messageSize = 44.0f;
    float messageY = 60.0f;
    /// Shown when no rewarded video is ready; hidden until then.
    std::string notice = "No video is ready yet. Try again in a moment.";
    float noticeSize = 34.0f;
    float noticeY = -40.0f;
    platform::Color noticeColor{1.0f, 0.82f, 0.35f, 1.0f};
    kit::ButtonLook button{{340.0f, 112.0f}, 3.0f, 60.0f, 40.0f};
    float buttonRowY = -170.0f;
    float buttonSpacing = 400.0f;
};

struct LoadingPanelDef {
    /// Opaque: the next scene is built behind it.
    platform::Color background{0.05f, 0.06f, 0.08f, 1.0f};
    float textSize = 72.0f;
    std::string text = "LOADING...";
};

/// A root object named "PanelPause" with `PanelPause` and the buttons "Continue", "Replay", "Home",
/// "Sound" and "Music".
platform::Template pausePanelTemplate(const PausePanelDef& def = {});
/// A root object named "PanelContinue" with `PanelContinue` and the buttons "Watch" and "Cancel".
platform::Template continuePanelTemplate(const ContinuePanelDef& def = {});
/// A root object named "PanelLoading".
platform::Template loadingPanelTemplate(const LoadingPanelDef& def = {});

} // namespace content
