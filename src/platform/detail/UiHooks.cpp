#include "platform/detail/UiHooks.h"

namespace platform {

// Replaced by the UI layer.
void dispatchUiInput(Scene&, Input&) {}
void drawUi(Scene&, Renderer::Impl&) {}

} // namespace platform
