#pragma once

#include <glm/glm.hpp>
#include <string>

/// The title screen, laid out for a phone held sideways and a desktop window alike: the canvas keeps
/// the reference height (1080) and the columns stay in the middle, so a wider screen only shows more
/// of the brick wall. Sizes and positions are reference pixels; y is measured up from the bottom.
namespace content {

struct MenuDef {
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float logoScale = 6.0f; ///< reference pixels per pixel of the 168 x 27 lettering
    float logoY = 860.0f;
    float subtitleY = 730.0f;
    float subtitleSize = 40.0f;
    std::string subtitle = "DEFEND THE BASE";
    glm::vec2 playSize{600.0f, 150.0f};
    float playY = 560.0f;
    float playTextSize = 76.0f;
    float playIconSize = 72.0f;
    /// Kept free under "Play" for a second mode's button of the same size ("Endless").
    glm::vec2 endlessSlot{600.0f, 400.0f}; ///< x: width, y: centre height
    float endlessSlotHeight = 120.0f;
    float iconButtonSize = 132.0f;
    float iconGlyphSize = 80.0f; ///< 5 reference pixels per glyph pixel
    float iconGap = 44.0f;
    float iconRowY = 220.0f;
    float noticeY = 320.0f;
    float noticeSize = 40.0f;
    std::string noticeText = "NOT AVAILABLE YET";
    float tileSize = 96.0f; ///< the brick wall along the bottom (6 reference pixels per tile pixel)
    int wallTiles = 40;     ///< enough for the widest phone
    float tankSize = 160.0f;
    float buttonBorderScale = 5.0f; ///< the wide button's 8-pixel edge
    float panelBorderScale = 2.0f;  ///< the square buttons' 16-pixel edge
};

} // namespace content
