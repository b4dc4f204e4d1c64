#pragma once

// Private to the platform: the moving bodies' fixture boxes in one list, for rays along an axis.
#include <bit>
#include <box2d/b2_collision.h>
#include <cstddef>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class b2Fixture;

namespace platform::detail {

struct BodyRecord;

/// The boxes Box2D keeps round the fixtures of every enabled body, copied into one list in the order
/// a walk of the bodies and their fixture lists meets them, so that a ray tests a few dozen boxes in
/// a row (four at a time where the processor can) instead of walking each body's fixtures. What
/// moves the boxes says so: a body put somewhere re-reads its own at once, a step marks them all,
/// and a fixture or body that comes, goes or is switched on or off has the list laid out again when
/// a ray next asks.
class BodyBoxes final {
public:
    void layoutChanged() { layoutStale_ = true; }
    void allMoved() { allMoved_ = true; }
    /// The body was put somewhere (SetTransform): its boxes are read again now.
    void bodyMoved(const BodyRecord& body);
    /// Brings the list up to date; `bodies` in the world's order.
    void refresh(const std::vector<std::unique_ptr<BodyRecord>>& bodies);

    /// Calls `fn(fixture)` for each box (as of the last refresh) that meets `query` as b2TestOverlap
    /// judges it, in the list's order.
    template <class Fn> void forEachMeeting(const b2AABB& query, const Fn& fn) const {
        const std::size_t n = fixtures_.size();
#if defined(__SSE2__)
        const __m128 queryLoX = _mm_set1_ps(query.lowerBound.x), queryLoY = _mm_set1_ps(query.lowerBound.y);
        const __m128 queryHiX = _mm_set1_ps(query.upperBound.x), queryHiY = _mm_set1_ps(query.upperBound.y);
        const __m128 zero = _mm_setzero_ps();
        for (std::size_t i = 0; i < n; i += lanes) {
            // Apart where the query begins past the box's end, or the box past the query's.
            __m128 apart = _mm_cmpgt_ps(_mm_sub_ps(queryLoX, _mm_loadu_ps(&hiX_[i])), zero);
            apart = _mm_or_ps(apart, _mm_cmpgt_ps(_mm_sub_ps(queryLoY, _mm_loadu_ps(&hiY_[i])), zero));
            apart = _mm_or_ps(apart, _mm_cmpgt_ps(_mm_sub_ps(_mm_loadu_ps(&loX_[i]), queryHiX), zero));
            apart = _mm_or_ps(apart, _mm_cmpgt_ps(_mm_sub_ps(_mm_loadu_ps(&loY_[i]), queryHiY), zero));
            for (auto meet = static_cast<unsigned>(~_mm_movemask_ps(apart)) & 0xFu; meet != 0;
                 meet &= meet - 1) {
                const std::size_t k = i + static_cast<std::size_t>(std::countr_zero(meet));
                if (k < n) {
                    fn(*fixtures_[k]);
                }
            }
        }
#else
        for (std::size_t i = 0; i < n; ++i) {
            const b2AABB box{{loX_[i], loY_[i]}, {hiX_[i], hiY_[i]}};
            if (b2TestOverlap(box, query)) {
                fn(*fixtures_[i]);
            }
        }
#endif
    }

private:
    static constexpr std::size_t lanes = 4;
    void put(std::size_t i, const b2AABB& box);

    std::vector<b2Fixture*> fixtures_;
    /// The boxes' bounds, each list padded to whole groups of four with boxes that meet nothing.
    std::vector<float> loX_, loY_, hiX_, hiY_;
    bool layoutStale_ = true;
    bool allMoved_ = false;
};

} // namespace platform::detail
