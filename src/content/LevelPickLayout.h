#pragma once

#include <glm/glm.hpp>
#include <string>

/// The level pick, laid out for a phone held sideways and a desktop window alike: the canvas keeps
/// the reference height (1080) and everything sits in a middle column 1440 wide, so a 4:3 screen
/// still holds it and a wider one shows more ground. Reference pixels; positions are from the
/// anchor named beside each (y up).
namespace content {

struct LevelPickDef {
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    int levelCount = 95;
    int columns = 5; ///< a page is 5 columns by 3 rows: 15 levels
    int rows = 3;
    float margin = 48.0f; ///< from the screen's edges
    // Top bar.
    float iconButtonSize = 132.0f;
    float iconGlyphSize = 80.0f;
    float titleSize = 72.0f;
    float titleY = -110.0f; ///< from the top
    std::string title = "SELECT LEVEL";
    float labelWidth = 1200.0f;
    // The pages (the scroll view, from the centre).
    glm::vec2 viewSize{1060.0f, 600.0f};
    float viewY = 30.0f;
    float levelButtonSize = 168.0f;
    glm::vec2 levelSpacing{210.0f, 196.0f}; ///< between button centres
    float levelBorderScale = 4.0f;          ///< the level button's 8-pixel edge
    float numberSize = 64.0f;
    float numberY = 18.0f;
    float lockSize = 56.0f;
    float lockY = -44.0f;
    float starSize = 40.0f;
    float starSpacing = 44.0f;
    float starsY = -48.0f;
    float markSize = 48.0f;     ///< the next level to play: a small tank at the top right
    float pageButtonX = 610.0f; ///< clear of the pages and, on a 4:3 screen (1440 wide), of the edges
    // Page indicator (from the centre).
    float dotSize = 28.0f;
    float dotSpacing = 48.0f;
    float dotsY = -310.0f;
    // Difficulty row (from the bottom).
    glm::vec2 modeSize{320.0f, 112.0f};
    float modeSpacing = 360.0f;
    float modeY = 110.0f;
    float modeTextSize = 48.0f;
    float wideBorderScale = 5.0f; ///< the wide button's 8-pixel edge
    float panelBorderScale = 2.0f;
    // The notice (from the top): above the upgrade panel's window, which it is shown over, and
    // clear of the title.
    float noticeY = -50.0f;
    float noticeSize = 40.0f;
    std::string noticeText = "VIDEO NOT READY";
    // The upgrade panel (from its window's centre).
    glm::vec2 windowSize{1240.0f, 840.0f};
    float windowBorderScale = 3.0f;
    float headingY = 340.0f;
    float headingSize = 64.0f;
    glm::vec2 shopSize{1160.0f, 520.0f}; ///< the shop's area, between the heading and the buttons
    float shopY = 20.0f;
    glm::vec2 panelButtonSize{340.0f, 120.0f};
    float panelButtonX = 220.0f;
    float panelButtonY = -320.0f;
    float panelTextSize = 52.0f;
    float shadeAlpha = 0.72f;
    std::string music = "music/levelpick";
};

} // namespace content
