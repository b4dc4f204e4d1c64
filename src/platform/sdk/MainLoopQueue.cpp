#include "platform/sdk/MainLoopQueue.h"

#include <algorithm>

namespace platform::sdk {

void MainLoopQueue::post(double dueAt, std::weak_ptr<void> owner, std::function<void()> fn) {
    pending_.push_back({dueAt, std::move(owner), std::move(fn)});
}

void MainLoopQueue::deliver(double now) {
    // Take the due ones out first: a callback may post, and must not do so into a vector being walked.
    std::vector<Pending> due;
    auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                            [now](const Pending& p) { return p.dueAt <= now; });
    std::move(pending_.begin(), firstLater, std::back_inserter(due));
    pending_.erase(pending_.begin(), firstLater);
    for (Pending& p : due) {
        if (!p.owner.expired() && p.fn) {
            p.fn();
        }
    }
}

} // namespace platform::sdk
