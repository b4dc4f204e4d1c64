#pragma once

#include <cstddef>
#include <glm/glm.hpp>

namespace platform {
class Object;
class Scene;
} // namespace platform

/// The battle screen's controls, laid out for a phone held sideways and a desktop window: the pad at
/// the bottom left; fire at the bottom right with the item panel's switch above it and the item panel
/// sliding in from the right edge above that, all under the right thumb; pause at the top right
/// under the level read-out. Sizes are reference pixels of the battle canvas (1080 high: the canvas
/// keeps the height), measured from the safe area's edges.
namespace content {

struct ControlsDef {
    float margin = 48.0f;     ///< from the safe area's edges: clear of a phone's rounded corners
    float padSize = 336.0f;   ///< about 2 cm on a phone: a thumb's sweep (3.5 px per sprite px)
    float arrowSize = 72.0f;  ///< the arrow marks inside the pad's rim (3 px per sprite px)
    float arrowInset = 18.0f; ///< from the pad's edge to an arrow mark's edge
    float fireSize = 264.0f;  ///< big enough to hit without looking
    glm::vec2 itemsSwitchSize{216.0f, 84.0f}; ///< "ITEMS", above fire: the same thumb reaches it
    float itemsSwitchGap = 28.0f;             ///< between the fire button and the switch
    std::size_t itemColumns = 2;              ///< the item panel is a grid of two columns and three rows
    float itemSize = 96.0f;                   ///< one item button (3 px per sprite px)
    float itemGap = 14.0f;                    ///< between item buttons
    float itemPadding = 18.0f;                ///< inside the item panel's frame
    float closedOffscreen = 320.0f;           ///< how far past the right edge the closed item panel waits
    float countSize = 38.0f;                  ///< stock count on an item button
    float keySize = 28.0f;                    ///< the key (1-6) that also uses an item
    float pauseSize = 112.0f;
    float pauseTop = 112.0f; ///< from the top: under the level read-out's row
    float switchTextSize = 40.0f;
    /// The map's half size in world units (82 tiles of 0.24).
    float mapHalfSize = 9.84f;
};

/// Adds the control panel (`Controller`), the pad (`VirtureJoyStick`), the fire, item and pause
/// buttons, the keys of a desktop or game controller and the swipe watcher to the battle's canvas,
/// and gives the battle's "Main Camera" its follow rectangle. Run it after the battle is built. The
/// control panel's object is returned: the battle places its pop-ups and panels under it.
platform::Object& buildControls(platform::Scene& scene, const ControlsDef& def = {});

/// The rectangle of camera centres for a view of `halfHeight` world units on a screen of `aspect`
/// (width over height): the map's edge may come in as far as the side controls' column, so the tank
/// is never hidden under the pad or the fire button at a side of the map. x, y: minimum; z, w: maximum.
glm::vec4 cameraLimits(const ControlsDef& def, float halfHeight, float aspect, float referenceHeight);

} // namespace content
