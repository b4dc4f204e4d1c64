#pragma once

#include "platform/Component.h"

namespace platform {
class Object;
}

/// The guide's pointer: it glides to half a unit left of the first target and then bobs between 0.5
/// and 0.3 units left of it at half a unit per second. It hides for good once that target is gone
/// (a broken wall, the item taken).
class Tutorial final : public platform::Component {
public:
    /// True while the pointer moves left in its bobbing.
    bool move = false;

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    platform::Object* firstTarget() const;
};
