/*
 * Outlines the enabled box colliders in the scene while the view is toggled on, and does nothing
 * unless the engine's config allows debug views. The lines are handed to the debug drawing service
 * again on each frame.
 */
#include "screens/ColliderView.h"

#include "platform/BoxCollider.h"
#include "platform/DebugDraw.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"

#include <array>

void ColliderView::onFrame() {
    if (!engine().config().debugViews) {
        return;
    }
    if (engine().input().keyDown(toggleKey)) {
        showing_ = !showing_;
    }
    if (!showing_) {
        return;
    }
    auto& draw = scene().service<platform::DebugDraw>();
    for (const platform::BoxCollider* box : scene().findObjectsOfType<platform::BoxCollider>()) {
        if (!box->enabled()) {
            continue;
        }
        const glm::vec2 half = box->size() * 0.5f;
        const glm::vec2 c = box->offset();
        const auto& t = box->object().transform();
        // Each corner goes through the transform by itself, so a turned box is outlined as turned.
        // They run round the box, so neighbours in the array share an edge.
        const std::array<glm::vec3, 4> corners{t.transformPoint({c.x - half.x, c.y - half.y, 0.0f}),
                                               t.transformPoint({c.x + half.x, c.y - half.y, 0.0f}),
                                               t.transformPoint({c.x + half.x, c.y + half.y, 0.0f}),
                                               t.transformPoint({c.x - half.x, c.y + half.y, 0.0f})};
        const platform::Color& color = box->isTrigger() ? sensorColor : solidColor;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The remainder joins corner 3 back to corner 0.
            draw.line(corners[i], corners[(i + 1) % corners.size()], color);
        }
    }
}
