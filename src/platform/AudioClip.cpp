#include "platform/AudioClip.h"

#include "platform/Engine.h"
#include "platform/Resources.h"

namespace platform {

ClipId AudioClip::resolve(Engine& engine) const {
    if (name.empty()) {
        return {};
    }
    // A bare name is a sound effect; a name with a folder ("music/title") is taken from that folder.
    const std::string file = name.find('/') == std::string::npos ? "sfx/" + name : name;
    return engine.audio().load(engine.resources().path(file + ".wav"));
}

double AudioClip::duration(Engine& engine) const {
    return engine.audio().duration(resolve(engine));
}

} // namespace platform
