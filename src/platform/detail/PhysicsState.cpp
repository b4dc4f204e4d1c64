#include "platform/detail/PhysicsState.h"

namespace platform::detail {

PhysicsState::PhysicsState() : recorder(*this) {
    world.SetContactListener(&recorder);
    ground = makeGround();
}

b2Body* PhysicsState::makeGround() {
    b2BodyDef def;
    def.type = b2_staticBody;
    return world.CreateBody(&def);
}

} // namespace platform::detail
