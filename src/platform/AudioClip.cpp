#include "platform/AudioClip.h"

#include "platform/Engine.h"
#include "platform/Resources.h"

namespace platform {

ClipId AudioClip::resolve(Engine& engine) const {
    if (name.empty()) {
        return {};
    }
    return engine.audio().load(engine.resources().path("sfx/" + name + ".wav"));
}

double AudioClip::duration(Engine& engine) const {
    return engine.audio().duration(resolve(engine));
}

} // namespace platform
