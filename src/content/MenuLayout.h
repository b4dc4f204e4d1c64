#pragma once

#include "autoplay/DemoSettings.h"
#include "content/BattlePanelsKit.h"
#include "platform/Color.h"

#include <array>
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
    platform::Color subtitleColor{1.0f, 0.8f, 0.24f, 1.0f}; ///< the lettering's gold
    float labelWidth = 1200.0f;
    std::string starFilled = "star_filled"; ///< the rate prompt's stars
    std::string starEmpty = "star_empty";
    std::string music = "music/title"; ///< the title's tune
    glm::vec2 playSize{600.0f, 150.0f};
    float playY = 560.0f;
    float playTextSize = 76.0f;
    float playIconSize = 72.0f;
    /// Kept free under "Play" for a second mode's button ("Endless"), the size of "Play" or smaller.
    glm::vec2 endlessSize{600.0f, 120.0f};
    float endlessY = 400.0f;
    float endlessTextSize = 60.0f;
    std::string endlessText = "ENDLESS";
    float iconButtonSize = 132.0f;
    float iconGlyphSize = 80.0f; ///< 5 reference pixels per glyph pixel
    float iconGap = 44.0f;
    float iconRowY = 220.0f;
    /// The quit button in the top right corner, the size of the icon row's buttons.
    float cornerMargin = 48.0f; ///< from the screen's edges
    std::string quitIcon = "icon_quit";
    /// The prompt it opens (Escape on the title opens it too).
    struct QuitPrompt {
        platform::Color shade{0.0f, 0.0f, 0.0f, 0.65f};
        glm::vec2 windowSize{980.0f, 460.0f};
        float frameScale = 3.0f;
        // Plain texts: GCC 12 at -O3 takes strings in this nested default for uninitialised.
        const char* title = "QUIT BRICKFORT?";
        float titleSize = 72.0f;
        float titleY = 100.0f;
        kit::ButtonLook button{{320.0f, 112.0f}, 3.0f, 60.0f, 40.0f};
        float buttonsY = -90.0f;
        float buttonSpacing = 380.0f;
        const char* quit = "QUIT";
        const char* cancel = "CANCEL";
    } quitPrompt;
    float noticeY = 320.0f;
    float noticeSize = 40.0f;
    std::string noticeText = "NOT AVAILABLE YET";
    float tileSize = 96.0f; ///< the brick wall along the bottom (6 reference pixels per tile pixel)
    int wallTiles = 40;     ///< enough for the widest phone
    float tankSize = 160.0f;
    /// Tanks standing on the wall near the screen's sides, clear of the buttons even on a 4:3 screen
    /// (1440 wide): the player's from the left edge, two enemies from the right edge (x: the tank's
    /// centre from that edge).
    struct Piece {
        const char* sprite;
        float x;
        bool fromRight;
    };
    std::array<Piece, 3> tanks{
        {{"player_m1_l4_0", 200.0f, false}, {"bot4_hp4_0", 260.0f, true}, {"bot2_carrier_0", 110.0f, true}}};
    /// Neighbouring wall tiles overlap by this much, so no seam shows between them at any scale.
    float tileOverlap = 2.0f;
    float buttonBorderScale = 5.0f; ///< the wide button's 8-pixel edge
    float panelBorderScale = 2.0f;  ///< the square buttons' 16-pixel edge
    /// Attract mode: seconds left alone before a demo battle, and how the demo looks and ends: its
    /// gold "DEMO" caption below the threat arrows along the top edge, a beat of 1.5 s on its decided
    /// battle (the last blast, the battle's end banner).
    float attractAfter = 20.0f;
    autoplay::DemoSettings demo{.captionColor{1.0f, 0.8f, 0.24f, 1.0f},
                                .captionShadow{0.0f, 0.0f, 0.0f, 0.75f},
                                .captionHeight = 0.08f,
                                .captionTop = 0.085f,
                                .endBeat = 1.5f};
};

} // namespace content
