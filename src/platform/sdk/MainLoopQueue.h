#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::sdk {

/// Callbacks of the simulated services waiting for their moment on the main loop. Each carries the
/// life of the object that posted it: once that object is gone its callbacks are dropped unrun.
class MainLoopQueue final {
public:
    /// Runs `fn` at the first delivery at or after `dueAt` (unscaled seconds since start).
    void post(double dueAt, std::weak_ptr<void> owner, std::function<void()> fn);
    /// Runs every callback that is due, oldest first. Callbacks may post more; those wait for the next
    /// delivery unless they are already due then.
    void deliver(double now);
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        double dueAt = 0.0;
        std::weak_ptr<void> owner;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
};

} // namespace platform::sdk
