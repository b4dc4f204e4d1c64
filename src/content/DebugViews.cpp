/*
 * Adds one object with the frame-rate display and the collider view, but only when the engine's
 * configuration asks for debug views.
 */
#include "content/DebugViews.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "screens/ColliderView.h"
#include "screens/FPSDisplay.h"

namespace content {

void addDebugViews(platform::Scene& scene) {
    if (!scene.engine().config().debugViews) {
        return;
    }
    platform::Object& views = scene.createObject("Debug Views");
    views.addComponent<FPSDisplay>();
    views.addComponent<ColliderView>();
}

} // namespace content
