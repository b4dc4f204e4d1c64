#include "platform/PhysicsWorld.h"

namespace platform {

void PhysicsWorld::step(float) {}
void PhysicsWorld::deliverContacts() {}

} // namespace platform
