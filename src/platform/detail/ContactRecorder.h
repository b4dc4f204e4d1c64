#pragma once

#include "platform/detail/PendingContact.h"

#include <box2d/b2_world_callbacks.h>
#include <vector>

namespace platform::detail {

/// Records contact begins while the world steps. Box2D forbids changing the world here (it aborts),
/// so nothing else happens inside the callback.
class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;

    std::vector<PendingContact> pending;
};

} // namespace platform::detail
