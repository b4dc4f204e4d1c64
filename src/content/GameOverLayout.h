#pragma once

#include "content/BattlePanelsKit.h"
#include "platform/Color.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace content {

/// The result screen's layout, in reference pixels of a 1920 x 1080 canvas that keeps the screen's
/// height (so a wider screen only adds ground at the sides). Heights are from the screen's centre.
struct GameOverDef {
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    platform::Color ground{0.05f, 0.06f, 0.08f, 1.0f};
    std::string music = "music/result"; ///< the result screen's tune
    float headingSize = 88.0f;
    float headingY = 440.0f;
    std::string heading = "MISSION COMPLETE!";
    platform::Color headingColor{1.0f, 0.8f, 0.24f, 1.0f};
    float lineSize = 52.0f;
    float stageY = 330.0f;
    float scoreY = 260.0f;
    /// The four tally rows, one per enemy type, from the top.
    float firstRowY = 160.0f;
    float rowSpacing = 96.0f;
    float rowTextSize = 52.0f;
    float pointsX = -140.0f; ///< right edge of the points
    float ptsX = -120.0f;    ///< the "PTS" caption
    float countX = 170.0f;   ///< right edge of the tank count
    float arrowX = 220.0f;
    float pictureX = 310.0f;
    float pictureSize = 96.0f;
    std::array<std::string, 4> pictures{"bot1_0", "bot2_0", "bot3_0", "bot4_hp4_0"};
    float ruleY = -225.0f;
    glm::vec2 ruleSize{620.0f, 6.0f};
    float totalY = -285.0f;
    float totalCaptionX = -20.0f; ///< right edge of "TOTAL"
    kit::ButtonLook button{{340.0f, 120.0f}, 3.0f, 64.0f, 42.0f};
    float buttonsY = -420.0f;
    float buttonSpacing = 400.0f;
    /// The play button's picture after a victory and after a defeat.
    std::string playAfterWin = "icon_next";
    std::string playAfterLoss = "icon_replay";
    std::string starEmpty = "star_empty";
    std::string starFilled = "star_filled";
};

/// The rate prompt, on the result screen and on the title menu: a window over a shade with five star
/// buttons "Star1".."Star5" and the buttons "Rate" and "Later".
struct RatePromptDef {
    platform::Color shade{0.0f, 0.0f, 0.0f, 0.65f};
    glm::vec2 windowSize{1080.0f, 620.0f};
    float frameScale = 3.0f;
    float titleSize = 72.0f;
    float titleY = 200.0f;
    std::string title = "ENJOYING BRICKFORT?";
    float textSize = 40.0f;
    float textY = 110.0f;
    std::string text = "Tell us how many stars it deserves";
    float starSize = 128.0f;
    float starIconSize = 88.0f;
    float starSpacing = 160.0f;
    float starsY = -10.0f;
    kit::ButtonLook button{{320.0f, 112.0f}, 3.0f, 60.0f, 40.0f};
    float buttonsY = -190.0f;
    float buttonSpacing = 380.0f;
    std::string starEmpty = "star_empty";
};

} // namespace content
