#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <string_view>
#include <vector>

namespace platform {
class Object;
}

/// The guide of levels 1 and 2 on a first play (the level played is the newest unlocked one): it
/// collects the level's named walls in order ("go_gank-<i>" bricks in level 1, "Rock_<i>" rocks in
/// level 2, where the power-up item comes first), then shows the pointer and a notice for 2 seconds.
/// One per level scene; on any other play it does nothing.
class ListTutorial final : public platform::Component {
public:
    /// The guide of the current level scene, set on its first tick.
    static inline platform::Handle<ListTutorial> instance;

    /// The targets in the order they are to be shown; never shortened.
    std::vector<platform::Handle<platform::Object>> listTt;
    /// Named walls collected so far.
    int count = 0;
    /// The pointer (carries `Tutorial`), hidden until the list is ready (scene).
    platform::Handle<platform::Object> tutorial;
    /// Set once the pointer has reached its first target; from then on it bobs.
    bool start = false;
    /// The notice; its animator's integer "int" is 1 while it is up (scene).
    platform::Handle<platform::Object> txtNotify;

    platform::Sequence level1();
    platform::Sequence level2();

protected:
    void onFirstTick() override;

private:
    bool guided(int level) const;
    /// One pass over the walls of the kind; true when it found the next name.
    template <class Wall> bool collect(std::string_view prefix);
    void showGuide();
    platform::Sequence takeNoticeDown();
};
