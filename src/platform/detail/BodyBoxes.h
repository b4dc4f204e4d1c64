#pragma once

// Private to the platform: the moving bodies' fixture boxes in one list, for rays along an axis.
#include <box2d/b2_collision.h>
#include <memory>
#include <span>
#include <vector>

class b2Fixture;

namespace platform::detail {

struct BodyRecord;

/// The boxes Box2D keeps round the fixtures of every enabled body, copied into one list in the order
/// a walk of the bodies and their fixture lists meets them, so that a ray tests a few dozen boxes in
/// a row instead of walking each body's fixtures. What moves the boxes says so: a body put
/// somewhere re-reads its own at once, a step marks them all, and a fixture or body that comes, goes
/// or is switched on or off has the list laid out again when a ray next asks.
class BodyBoxes final {
public:
    struct Entry {
        b2AABB box;
        b2Fixture* fixture;
    };

    void layoutChanged() { layoutStale_ = true; }
    void allMoved() { allMoved_ = true; }
    /// The body was put somewhere (SetTransform): its boxes are read again now.
    void bodyMoved(const BodyRecord& body);
    /// Brings the list up to date; `bodies` in the world's order.
    void refresh(const std::vector<std::unique_ptr<BodyRecord>>& bodies);
    /// As of the last refresh.
    std::span<const Entry> entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    bool layoutStale_ = true;
    bool allMoved_ = false;
};

} // namespace platform::detail
