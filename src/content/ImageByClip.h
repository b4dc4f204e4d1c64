#pragma once

#include "platform/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace content {

/// Plays on a UI image the clip of its animator's current state, frame by frame, as a sprite
/// renderer would show it: the UI layer draws images, and the animator only drives sprite renderers.
/// A disabled animator stands still, and so does the picture.
class ImageByClip final : public platform::Component {
public:
    /// State name, the frames of its clip and their rate.
    struct StateClip {
        std::string state;
        std::vector<std::string> frames;
        float framesPerSecond = 8.0f;
    };
    explicit ImageByClip(std::vector<StateClip> clips) : clips_(std::move(clips)) {}

protected:
    void onFrame() override;

private:
    std::vector<StateClip> clips_;
};

} // namespace content
