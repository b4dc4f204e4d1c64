#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace content {

/// Slides a UI object between a closed and an open place by its animator's state: "Show" slides it
/// open over one play of the state's clip, "Shown" holds it open, "Hide" slides it closed, and any
/// other state holds it closed. Places are anchored positions in the parent's reference pixels.
class SlideByState final : public platform::Component {
public:
    SlideByState(glm::vec2 closed, glm::vec2 open) : closed_(closed), open_(open) {}

    glm::vec2 closedPosition() const { return closed_; }
    glm::vec2 openPosition() const { return open_; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void place();

    glm::vec2 closed_;
    glm::vec2 open_;
};

} // namespace content
