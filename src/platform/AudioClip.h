#pragma once

#include "platform/Audio.h"

#include <string>

namespace platform {

class Engine;

/// A sound clip by name: "shot" is <assets>/sfx/shot.wav, "music/title" is <assets>/music/title.wav.
/// Scenes set clips on components by name;
/// the clip loads (once per run) when first resolved.
struct AudioClip {
    std::string name;
    bool empty() const { return name.empty(); }
    /// The loaded clip, or an invalid id (logged once) when the file is missing.
    ClipId resolve(Engine& engine) const;
    double duration(Engine& engine) const;
};

} // namespace platform
