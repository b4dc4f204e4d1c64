/*
 * Draws the cell boundaries of a map rectangle centred on the object's position. The debug-view
 * setting gives the starting visibility and also gates every frame, so without it neither the key
 * nor the drawing is reached.
 */
#include "battle/Grid.h"

#include "platform/DebugDraw.h"
#include "platform/Engine.h"

void Grid::onFirstTick() {
    showing_ = engine().config().debugViews;
}

void Grid::onFrame() {
    if (!engine().config().debugViews) {
        return;
    }
    if (engine().input().keyDown(toggleKey)) {
        showing_ = !showing_;
    }
    // A zero or negative cell size would keep the loops below from ending.
    if (!showing_ || width <= 0.0f || height <= 0.0f) {
        return;
    }
    auto& draw = scene().service<platform::DebugDraw>();
    const glm::vec2 centre = transform().position2();
    const float left = centre.x - mapWidth / 2.0f;
    const float bottom = centre.y - mapHeight / 2.0f;
    // The tolerance keeps the far edge's line despite rounding in the repeated additions: 19.68 /
    // 0.48 = 41 cells need 42 lines.
    for (float x = 0.0f; x <= mapWidth + 1e-4f; x += width) {
        draw.line({left + x, bottom, 0.0f}, {left + x, bottom + mapHeight, 0.0f}, color);
    }
    for (float y = 0.0f; y <= mapHeight + 1e-4f; y += height) {
        draw.line({left, bottom + y, 0.0f}, {left + mapWidth, bottom + y, 0.0f}, color);
    }
}
