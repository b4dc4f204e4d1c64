#include "platform/detail/PhysicsState.h"

namespace platform::detail {

PhysicsState::PhysicsState() : recorder(*this) {
    world.SetContactListener(&recorder);
    // Time-of-impact sweeps guard fast solid bodies against tunnelling. Nothing here needs them:
    // tanks move by position writes (a write resets the sweep) at under a tile a step, and shots are
    // sensors, which Box2D never sweeps.
    world.SetContinuousPhysics(false);
    ground = makeGround();
}

b2Body* PhysicsState::makeGround() {
    b2BodyDef def;
    def.type = b2_staticBody;
    return world.CreateBody(&def);
}

} // namespace platform::detail
