#pragma once

// Private to the platform: where the frame loop hands over to the UI layer.
#include "platform/Renderer.h"

namespace platform {

class Input;
class Scene;

/// Input stage: press, drag, release and clicks on the scene's UI from this frame's touches.
void dispatchUiInput(Scene& scene, Input& input);
/// Drawing stage, after the world: the scene's canvases, then the immediate-mode labels.
void drawUi(Scene& scene, Renderer::Impl& renderer);

} // namespace platform
