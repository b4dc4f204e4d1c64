#pragma once

#include "content/MapData.h"
#include "platform/Scene.h"

namespace content {

/// The template of one tile kind: marker component, tag, sprite, collider and layer.
platform::Template tileTemplate(TileKind kind);

} // namespace content
