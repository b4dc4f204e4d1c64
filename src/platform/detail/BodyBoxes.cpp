#include "platform/detail/BodyBoxes.h"

#include "platform/detail/PhysicsRecords.h"

namespace platform::detail {

void BodyBoxes::bodyMoved(const BodyRecord& body) {
    if (layoutStale_ || allMoved_) {
        return;
    }
    for (std::size_t i = body.firstBox; i < body.firstBox + body.boxCount; ++i) {
        entries_[i].box = entries_[i].fixture->GetAABB(0);
    }
}

void BodyBoxes::refresh(const std::vector<std::unique_ptr<BodyRecord>>& bodies) {
    if (layoutStale_) {
        entries_.clear();
        for (const auto& r : bodies) {
            r->firstBox = entries_.size();
            if (r->body->IsEnabled()) {
                for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) {
                    entries_.push_back({f->GetAABB(0), f});
                }
            }
            r->boxCount = entries_.size() - r->firstBox;
        }
    } else if (allMoved_) {
        for (Entry& e : entries_) {
            e.box = e.fixture->GetAABB(0);
        }
    }
    layoutStale_ = false;
    allMoved_ = false;
}

} // namespace platform::detail
