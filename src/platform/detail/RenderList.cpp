/*
 * Keeps a scene's sprite renderers and cameras listed for drawing. Moving sprites sit in a flat
 * list with a count for each layer and order key; static ones are also filed by key into chunks of
 * the world, whose changed areas are marked dirty. Changes to the set of keys raise keysVersion_,
 * which tells bands() to regroup the static layers so that no dynamic key falls inside a band.
 * Each renderer carries its own list pointer, index and the values it was filed under, and these
 * must stay in step with the containers.
 */
#include "platform/detail/RenderList.h"

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/detail/ChunkTexture.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {
// A sprite whose edge lies exactly on a chunk border does not reach into the next chunk.
constexpr float edgeEpsilon = 1e-4f;

} // namespace

// The last entry takes the freed slot, so nothing is shifted but order is lost: removing B from A,
// B, C, D leaves A, D, C, with D's index now 1. An index that does not point at the item removes
// nothing.
void RenderList::swapRemove(std::vector<SpriteRenderer*>& v, SpriteRenderer& item) {
    const std::size_t i = item.listIndex_;
    if (i < v.size() && v[i] == &item) {
        v[i] = v.back();
        v[i]->listIndex_ = i;
        v.pop_back();
    }
}

BandChunk::BandChunk() = default;
BandChunk::~BandChunk() = default;
BandChunk::BandChunk(BandChunk&&) noexcept = default;
BandChunk& BandChunk::operator=(BandChunk&&) noexcept = default;

RenderList::RenderList(Scene& scene) {
    // Objects that survived a scene load are still enabled but were listed in the old scene's list.
    for (Object* o : scene.objects()) {
        for (SpriteRenderer* s : o->getComponents<SpriteRenderer>()) {
            if (s->enabledHook_ && !s->list_) {
                add(*s);
            }
        }
        for (Camera* c : o->getComponents<Camera>()) {
            if (c->enabledHook_ && !c->list_) {
                addCamera(*c);
            }
        }
    }
}

RenderList::~RenderList() {
    for (SpriteRenderer* s : dynamic_) {
        s->list_ = nullptr;
        // A renderer can outlive this list. Left set, this flag would make count skip it when the
        // next list adds it, and its key would be missing there.
        s->counted_ = false;
    }
    for (SpriteRenderer* s : static_) {
        s->list_ = nullptr;
        s->listedInChunks_ = false;
    }
    for (Camera* c : cameras_) {
        c->list_ = nullptr;
    }
}

std::uint64_t RenderList::chunkKey(int x, int y) {
    // Going through 32 unsigned bits keeps a negative y from spreading its sign over x: chunk (1,
    // -1) becomes 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

glm::ivec2 RenderList::chunkOf(glm::vec2 world) {
    // Floor rather than a plain cast, which rounds towards zero: half a chunk below zero belongs
    // to chunk -1, not 0.
    return glm::ivec2(glm::floor(world / chunkSize));
}

std::pair<glm::ivec2, glm::ivec2> RenderList::chunkRange(const Rect& r) {
    const glm::ivec2 lo = chunkOf(r.min());
    // A sprite thinner than edgeEpsilon that starts on a border would end one chunk before it
    // begins; the max keeps at least one chunk in the range.
    const glm::ivec2 hi = glm::max(lo, chunkOf(r.max() - glm::vec2(edgeEpsilon)));
    return {lo, hi};
}

void RenderList::add(SpriteRenderer& s) {
    if (s.list_) {
        return;
    }
    s.list_ = this;
    if (!s.static_) {
        s.listIndex_ = dynamic_.size();
        dynamic_.push_back(&s);
        count(s, true);
        return;
    }
    s.listIndex_ = static_.size();
    static_.push_back(&s);
    addToChunks(s);
}

void RenderList::remove(SpriteRenderer& s) {
    if (s.list_ != this) {
        return;
    }
    // The flag must be the same as when the sprite was added, or the search goes to the wrong list
    // and the pointer stays behind in the other.
    if (s.static_) {
        removeFromChunks(s);
        swapRemove(static_, s);
    } else {
        count(s, false);
        swapRemove(dynamic_, s);
    }
    s.list_ = nullptr;
}

namespace {
void markDirty(StaticChunk& ch, const Rect& r) {
    if (ch.allDirty) {
        return;
    }
    // Once maxPatches rectangles are waiting, the next one marks the whole chunk dirty and the
    // separate patches are dropped.
    if (ch.dirty.size() >= RenderList::maxPatches) {
        ch.allDirty = true;
        ch.dirty.clear();
        return;
    }
    ch.dirty.push_back(r);
}
} // namespace

void RenderList::addToChunks(SpriteRenderer& s) {
    s.listedInChunks_ = false;
    // Such a sprite stays in static_ but in no chunk, and the cleared listedInChunks_ makes a
    // later removal from the chunks do nothing.
    if (!s.visible_ || !s.atlasSprite()) {
        return;
    }
    const Rect b = s.bounds();
    if (b.width <= 0.0f || b.height <= 0.0f) {
        return;
    }
    s.listedInChunks_ = true;
    // Bounds, layer and order are copied as filed, because removal must find the same chunks even
    // after the sprite itself has changed.
    s.listedBounds_ = b;
    s.listedLayer_ = s.layer_;
    s.listedOrder_ = s.order_;
    auto [it, fresh] = layers_.try_emplace({s.layer_, s.order_});
    StaticLayer& layer = it->second;
    if (fresh) {
        layer.layer = s.layer_;
        layer.order = s.order_;
        layer.sequence = s.sequence_;
        ++keysVersion_;
    }
    ++layer.count;
    const auto [lo, hi] = chunkRange(b);
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            StaticChunk& ch = layer.chunks[chunkKey(x, y)];
            // Keeps each chunk sorted by sequence: 7 added to 3, 5, 9 goes in before 9.
            auto at = std::upper_bound(
                ch.sprites.begin(), ch.sprites.end(), s.sequence_,
                [](std::uint64_t seq, const SpriteRenderer* o) { return seq < o->sequence_; });
            ch.sprites.insert(at, &s);
            markDirty(ch, b);
        }
    }
}

void RenderList::removeFromChunks(SpriteRenderer& s) {
    if (!s.listedInChunks_) {
        return;
    }
    s.listedInChunks_ = false;
    auto it = layers_.find({s.listedLayer_, s.listedOrder_});
    if (it == layers_.end()) {
        return;
    }
    StaticLayer& layer = it->second;
    const auto [lo, hi] = chunkRange(s.listedBounds_);
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            auto ch = layer.chunks.find(chunkKey(x, y));
            if (ch == layer.chunks.end()) {
                continue;
            }
            std::erase(ch->second.sprites, &s);
            markDirty(ch->second, s.listedBounds_);
        }
    }
    // A layer that reaches zero stays in layers_, so the pointers held by the bands remain valid
    // and keysVersion_ need not change.
    --layer.count;
}

void RenderList::count(SpriteRenderer& s, bool on) {
    if (on && s.visible_ && !s.counted_) {
        s.counted_ = true;
        s.listedLayer_ = s.layer_;
        s.listedOrder_ = s.order_;
        // Only the first visible sprite of a key changes the version; a second at the same key
        // just raises the count to 2.
        if (dynamicKeys_[{s.layer_, s.order_}]++ == 0) {
            ++keysVersion_;
        }
    } else if (!on && s.counted_) {
        s.counted_ = false;
        // Looked up by the key it was counted under, since layer_ and order_ may have changed by
        // now.
        auto it = dynamicKeys_.find({s.listedLayer_, s.listedOrder_});
        if (it != dynamicKeys_.end() && --it->second == 0) {
            dynamicKeys_.erase(it);
            ++keysVersion_;
        }
    }
}

// Counting out under the old key and in again under the present one covers a change of layer,
// order or visibility alike.
void RenderList::dynamicChanged(SpriteRenderer& s) {
    if (s.list_ == this && !s.static_) {
        count(s, false);
        count(s, true);
    }
}

std::vector<StaticBand>& RenderList::bands() {
    if (bandsVersion_ == keysVersion_) {
        return bands_;
    }
    bandsVersion_ = keysVersion_;
    std::vector<StaticBand> next;
    const std::pair<int, int>* previous = nullptr;
    for (auto& [key, layer] : layers_) {
        // A dynamic key in [previous, key) is drawn between the two static layers.
        const bool split = !previous || dynamicKeys_.lower_bound(*previous) != dynamicKeys_.lower_bound(key);
        // With static keys (0,0) and (0,5), a dynamic (0,3) gives different lower bounds and
        // splits them; a dynamic (0,7) gives the same bound for both, so they share a band.
        if (split) {
            next.emplace_back();
            // Only the first band can be opaque, and only if each dynamic key is greater than its
            // first static key; an equal one already rules it out.
            next.back().opaque = !previous && (dynamicKeys_.empty() || dynamicKeys_.begin()->first > key);
        }
        next.back().layers.push_back(&layer);
        previous = &key;
    }
    for (StaticBand& band : next) {
        for (StaticBand& old : bands_) {
            // A band with the same layers and opacity takes over the old chunks instead of
            // starting with none; a regrouped band starts empty.
            if (old.layers == band.layers && old.opaque == band.opaque) {
                band.chunks = std::move(old.chunks);
            }
        }
    }
    bands_ = std::move(next);
    return bands_;
}

void RenderList::addCamera(Camera& c) {
    if (!c.list_) {
        c.list_ = this;
        cameras_.push_back(&c);
    }
}

void RenderList::removeCamera(Camera& c) {
    if (c.list_ == this) {
        // Unlike swapRemove, this keeps the remaining cameras in the order they were added.
        std::erase(cameras_, &c);
        c.list_ = nullptr;
    }
}

} // namespace platform::detail
