/*
 * Compares the sprite's drawn size with the camera's view in world units and sets the scale from
 * the two ratios, on the first tick only.
 */
#include "screens/BGScaler.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

void BGScaler::onFirstTick() {
    const platform::SpriteRenderer* sprite = object().getComponent<platform::SpriteRenderer>();
    const platform::Camera* camera = platform::Camera::main(scene());
    if (!sprite || !camera) {
        return;
    }
    const platform::Rect drawn = sprite->bounds();
    const glm::vec2 screen = glm::vec2(engine().screenSize());
    // A sprite with no size, or no screen, has nothing to fit.
    if (drawn.width <= 0.0f || drawn.height <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    // The orthographic size is half the view's height: 5 on a 1920 by 1080 screen gives 10 high
    // and about 17.8 wide.
    const float viewHeight = 2.0f * camera->orthographicSize();
    const float viewWidth = viewHeight * screen.x / screen.y;
    const float z = transform().localScale().z;
    transform().setLocalScale(glm::vec3(viewWidth / drawn.width, viewHeight / drawn.height, z));
}
