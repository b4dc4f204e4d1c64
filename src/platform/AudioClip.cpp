#include "platform/AudioClip.h"

#include "platform/Engine.h"
#include "platform/Resources.h"

namespace platform {

ClipId AudioClip::resolve(Engine& engine) const {
    if (name.empty()) {
        return {};
    }
    Audio& audio = engine.audio();
    if (const std::optional<ClipId> known = audio.named(name)) {
        return *known;
    }
    // A bare name is a sound effect; a name with a folder ("music/title") is taken from that folder.
    const std::string file = name.find('/') == std::string::npos ? "sfx/" + name : name;
    const ClipId id = audio.load(engine.resources().path(file + ".wav"));
    audio.rememberName(name, id);
    return id;
}

double AudioClip::duration(Engine& engine) const {
    return engine.audio().duration(resolve(engine));
}

} // namespace platform
