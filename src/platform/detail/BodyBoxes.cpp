/*
 * Box bounds are kept in four parallel arrays indexed like fixtures_, and refresh must run before
 * a query after a layout change or a step.
 */
#include "platform/detail/BodyBoxes.h"

#include "platform/detail/PhysicsRecords.h"

#include <limits>

namespace platform::detail {

void BodyBoxes::put(std::size_t i, const b2AABB& box) {
    loX_[i] = box.lowerBound.x;
    loY_[i] = box.lowerBound.y;
    hiX_[i] = box.upperBound.x;
    hiY_[i] = box.upperBound.y;
}

void BodyBoxes::bodyMoved(const BodyRecord& body) {
    // A pending refresh rereads every box anyway, and after a layout change firstBox and boxCount
    // may no longer fit the list.
    if (layoutStale_ || allMoved_) {
        return;
    }
    for (std::size_t i = body.firstBox; i < body.firstBox + body.boxCount; ++i) {
        put(i, fixtures_[i]->GetAABB(0));
    }
}

void BodyBoxes::refresh(const std::vector<std::unique_ptr<BodyRecord>>& bodies) {
    if (layoutStale_) {
        fixtures_.clear();
        for (const auto& r : bodies) {
            r->firstBox = fixtures_.size();
            // A disabled body gets a count of zero, so bodyMoved does nothing for it.
            if (r->body->IsEnabled()) {
                for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) {
                    fixtures_.push_back(f);
                }
            }
            r->boxCount = fixtures_.size() - r->firstBox;
        }
        // The padding lies nowhere: it begins past every query's end.
        const std::size_t padded = (fixtures_.size() + lanes - 1) / lanes * lanes;
        constexpr float far = std::numeric_limits<float>::infinity();
        loX_.assign(padded, far);
        loY_.assign(padded, far);
        hiX_.assign(padded, -far);
        hiY_.assign(padded, -far);
    }
    if (layoutStale_ || allMoved_) {
        for (std::size_t i = 0; i < fixtures_.size(); ++i) {
            put(i, fixtures_[i]->GetAABB(0));
        }
    }
    layoutStale_ = false;
    allMoved_ = false;
}

} // namespace platform::detail
