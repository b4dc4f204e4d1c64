#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

/// A short-lived picture: gone after 0.5 s (`count` 0) or 1 s (any other `count`); with `count` 2 it
/// also rises one world unit per second while it lasts.
class DestroyEffect final : public platform::Component {
public:
    /// 0 short life; any other value long life; 2 long life and rising (template).
    int count = 0;
    /// Scratch position of the rise.
    glm::vec3 temp{0.0f};

    /// Waits `time` scaled seconds, then removes the object.
    platform::Sequence destroy(float time);

protected:
    void onFirstTick() override;
    void onFrame() override;
};
