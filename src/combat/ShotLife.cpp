/*
 * Removes an object after a delay unless it has already gone.
 */
#include "combat/ShotLife.h"

#include "platform/Object.h"

namespace shot_life {

platform::Sequence destroyAfter(platform::Object& object, float seconds) {
    // A handle is kept across the wait because the object may be destroyed meanwhile, leaving the
    // reference dangling.
    const platform::Handle<platform::Object> target = object.handle();
    co_await platform::wait(seconds);
    if (platform::Object* o = target.get()) {
        o->destroy();
    }
}

} // namespace shot_life
