#pragma once

namespace platform {
class Scene;
}

namespace content {

/// With debug views on (`--debug`), gives a scene its frame-time readout and its collider outlines;
/// without them, adds nothing.
void addDebugViews(platform::Scene& scene);

} // namespace content
