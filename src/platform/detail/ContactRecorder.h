#pragma once

#include "platform/detail/PendingContact.h"

#include <box2d/b2_world_callbacks.h>
#include <vector>

namespace platform::detail {

struct PhysicsState;

/// Records contact begins while the world steps. Box2D forbids changing the world here (it aborts),
/// so nothing else happens inside the callback.
class ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(const PhysicsState& state) : state_(state) {}

    void BeginContact(b2Contact* contact) override;
    /// Skips, for this step, pushes from tile faces that a neighbouring tile covers.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    std::vector<PendingContact> pending;

private:
    const PhysicsState& state_;
};

} // namespace platform::detail
