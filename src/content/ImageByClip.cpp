#include "content/ImageByClip.h"

#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"

#include <cmath>

namespace content {

void ImageByClip::onFrame() {
    const auto* anim = object().getComponent<platform::Animator>();
    auto* image = object().getComponent<platform::UiImage>();
    if (!anim || !image) {
        return;
    }
    for (const StateClip& clip : clips_) {
        if (clip.state != anim->currentStateName() || clip.frames.empty()) {
            continue;
        }
        // One play of the clip is a normalized time of 1: the frame is its fraction of the frames.
        const float plays = anim->normalizedTime();
        const auto count = static_cast<float>(clip.frames.size());
        const auto index = static_cast<std::size_t>(std::fmod(std::floor(plays * count), count));
        const std::string& frame = clip.frames[index < clip.frames.size() ? index : 0];
        if (image->sprite() != frame) {
            image->setSprite(frame);
        }
        return;
    }
}

} // namespace content
