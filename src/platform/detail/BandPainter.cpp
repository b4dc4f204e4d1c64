/*
 * Each static band's sprites are painted into one texture per chunk, and those textures are then
 * copied to the screen. Within a frame, refresh has to run before draw: it redraws stale chunks
 * through redraw and patch, then may lay the second band's picture over the opaque one's in merge.
 * The opaque band has to be drawn before the band above it, because its draw records in merged_
 * which chunks already show both, and the later draw skips those. Chunks with few sprites, or
 * still waiting for a picture, are marked sparse and drawn sprite by sprite. Epoch, version and
 * dirty marks decide what is stale.
 */
#include "platform/detail/BandPainter.h"

#include "platform/SpriteRenderer.h"
#include "platform/SpriteSheet.h"
#include "platform/detail/ChunkTexture.h"
#include "platform/detail/RenderList.h"
#include "platform/detail/RendererImpl.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace platform::detail {

namespace {

// Widens a chunk's used part (x, y, w, h) by a sprite's pixel corners, within the chunk.
void grow(glm::ivec4& used, const std::array<glm::vec2, 4>& corners, glm::ivec2 size) {
    // A zero width or height in `used` means nothing is drawn yet, so the sprite's box then
    // replaces it instead of joining it. For example, used (4, 4, 8, 8) and corners from (10, 10)
    // to (20, 20) give a = (4, 4), b = (20, 20) and so (4, 4, 16, 16).
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::ivec2 a = glm::clamp(glm::ivec2(lo), glm::ivec2(0), size);
    glm::ivec2 b = glm::clamp(glm::ivec2(hi), glm::ivec2(0), size);
    if (used.z > 0 && used.w > 0) {
        a = glm::min(a, glm::ivec2(used.x, used.y));
        b = glm::max(b, glm::ivec2(used.x + used.z, used.y + used.w));
    }
    used = glm::ivec4(a, b - a);
}

} // namespace

SDL_Rect pixelBounds(const std::array<glm::vec2, 4>& c) {
    // An unturned (or quarter-turned) sprite on whole pixels covers exactly its corners' rectangle;
    // any other is given a pixel of margin.
    const bool upright = (c[0].x == c[3].x && c[1].x == c[2].x && c[0].y == c[1].y && c[2].y == c[3].y) ||
                         (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y);
    // Two opposite corners are enough here: in an upright sprite the other two share their
    // coordinates. Corners from 10 to 26 on an axis give 10 and a length of 16; from 10.5 to 26.5
    // they give 10 - 1 = 9 and 28 - 9 = 19.
    const bool whole = c[0] == glm::round(c[0]) && c[2] == glm::round(c[2]);
    const float margin = upright && whole ? 0.0f : 1.0f;
    const glm::vec2 lo = glm::floor(glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]))) - margin;
    const glm::vec2 hi = glm::ceil(glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]))) + margin;
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
            static_cast<int>(hi.y - lo.y)};
}

SDL_Rect chunkPixels(glm::ivec2 chunk, float ppu) {
    // Both edges are rounded from the chunk's coordinates, not one edge plus a rounded size, so
    // neighbours share an edge without gap or overlap, though sizes may differ by a pixel. With a
    // side of 10.5, chunk 0 spans 0 to 11 and chunk 1 spans 11 to 21. World y grows upwards, so
    // the top edge comes from chunk.y + 1.
    const float side = RenderList::chunkSize * ppu;
    const int x0 = static_cast<int>(std::lround(static_cast<float>(chunk.x) * side));
    const int x1 = static_cast<int>(std::lround(static_cast<float>(chunk.x + 1) * side));
    const int y0 = static_cast<int>(std::lround(-static_cast<float>(chunk.y + 1) * side));
    const int y1 = static_cast<int>(std::lround(-static_cast<float>(chunk.y) * side));
    return {x0, y0, x1 - x0, y1 - y0};
}

void BandPainter::refresh(RenderList& list, Renderer::Impl& r, const View& view, SDL_Color background) {
    // All bands are redrawn before any merging, since a merged picture is a copy of two finished
    // ones. Both steps draw on the same per-frame allowance of new pictures, so merging gets what
    // redrawing leaves.
    const auto [lo, hi] = RenderList::chunkRange(view.world());
    for (StaticBand& band : list.bands()) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                redraw(band, {x, y}, r, view.pixelsPerUnit, background);
            }
        }
    }
    // With SDL's software renderer a blend costs more than a copy: the opaque band's pictures are
    // kept merged with the next band's too (a GPU blends for nothing).
    std::vector<StaticBand>& bands = list.bands();
    // Cleared before the early return, so that draw does not merge with a band chosen in an
    // earlier frame. Otherwise it points into the list's vector, which must not be rearranged
    // between refresh and draw.
    over_ = nullptr;
    if (!r.software || !r.blend.enabled() || bands.size() < 2 || !bands[0].opaque || bands[1].opaque) {
        return;
    }
    over_ = &bands[1];
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::uint64_t key = RenderList::chunkKey(x, y);
            auto own = bands[0].chunks.find(key);
            auto over = bands[1].chunks.find(key);
            if (own != bands[0].chunks.end() && over != bands[1].chunks.end()) {
                merge(own->second, over->second, r);
            }
        }
    }
}

namespace {
bool pictured(const BandChunk& c, unsigned epoch) {
    return !c.sparse && c.texture && c.texture->get() && c.texture->epoch == epoch;
}

// The versions tell which drawing of each picture went into the merged one. Numbers come from one
// running counter, so a texture that was dropped and made again does not pass for the old one.
// pictured() is tested first because it guards the texture pointers read after it.
bool mergedUpToDate(const BandChunk& c, const BandChunk& over, unsigned epoch) {
    return c.merged && c.merged->get() && c.merged->epoch == epoch && pictured(c, epoch) &&
           pictured(over, epoch) && c.mergedOwn == c.texture->version &&
           c.mergedOver == over.texture->version;
}
} // namespace

bool BandPainter::mergedFree(const BandChunk& chunk, std::uint64_t key, const SDL_Rect& dst,
                             Renderer::Impl& r) {
    // Without a band above, the iterator is a mere placeholder: the null test on the next line
    // comes first and keeps it from being compared.
    auto over = over_ ? over_->chunks.find(key) : decltype(over_->chunks.end()){};
    if (!over_ || over == over_->chunks.end() || !mergedUpToDate(chunk, over->second, r.epoch)) {
        return false;
    }
    // One blocker touching the chunk is enough to refuse: it belongs between the two bands, and
    // the merged copy would put the upper band beneath it. The caller then copies this band's
    // picture alone and the upper band draws its own as usual.
    for (const SDL_Rect& b : blockers_) {
        if (SDL_HasIntersection(&b, &dst)) {
            return false;
        }
    }
    SDL_RenderCopy(r.renderer, chunk.merged->get(), nullptr, &dst);
    // These two fields are how the next band's draw learns to leave this chunk out; without them
    // its picture would be blended a second time.
    merged_.insert(key);
    mergedBand_ = over_;
    ++r.stats.mergedChunks;
    return true;
}

void BandPainter::merge(BandChunk& chunk, BandChunk& over, Renderer::Impl& r) {
    if (!pictured(chunk, r.epoch) || !pictured(over, r.epoch) ||
        chunk.texture->size() != over.texture->size() || mergedUpToDate(chunk, over, r.epoch)) {
        return;
    }
    const glm::ivec2 size = chunk.texture->size();
    // With the frame's allowance used up, the outdated merged picture is dropped and the chunk is
    // shown with two separate copies until a later refresh has room.
    if (!chunk.merged || chunk.merged->size() != size || chunk.merged->epoch != r.epoch) {
        if (newPictures_ >= newPicturesPerFrame) {
            chunk.merged.reset();
            return;
        }
        ++newPictures_;
        chunk.merged = std::make_unique<ChunkTexture>(r.renderer, size, true, r.opaqueFormat, r.cacheBytes);
    }
    ChunkTexture& m = *chunk.merged;
    if (!m.get() || SDL_SetRenderTarget(r.renderer, m.get()) != 0) {
        chunk.merged.reset();
        return;
    }
    // The two copies the screen would get, in its own format: the blend comes out the same.
    SDL_RenderCopy(r.renderer, chunk.texture->get(), nullptr, nullptr);
    // Both pictures have the same size, so one rectangle serves as source and target. Outside
    // `used` the upper picture is transparent, and blending there would cost time and change
    // nothing.
    if (over.used.z > 0 && over.used.w > 0) {
        const SDL_Rect part{over.used.x, over.used.y, over.used.z, over.used.w};
        SDL_RenderCopy(r.renderer, over.texture->get(), &part, &part);
    }
    // These stamps are what mergedUpToDate compares. They are written after the copies, so a merge
    // that gave up earlier is not taken for a current one.
    m.epoch = r.epoch;
    chunk.mergedOwn = chunk.texture->version;
    chunk.mergedOver = over.texture->version;
}

void BandPainter::redraw(StaticBand& band, glm::ivec2 coord, Renderer::Impl& r, float ppu,
                         SDL_Color background) {
    const std::uint64_t key = RenderList::chunkKey(coord.x, coord.y);
    // The vector is a member so that its storage is reused from chunk to chunk; its contents hold
    // for this call alone.
    std::vector<StaticChunk*>& parts = parts_;
    parts.clear();
    bool whole = false, changed = false;
    for (StaticLayer* layer : band.layers) {
        auto it = layer->chunks.find(key);
        if (it != layer->chunks.end()) {
            parts.push_back(&it->second);
            whole = whole || it->second.allDirty;
            changed = changed || !it->second.dirty.empty();
        }
    }
    if (parts.empty()) {
        return;
    }
    // The lookup creates the record on first use, which is why chunks without any layer part
    // return before it. The frame stamp is set for sparse chunks too, and evict spares what
    // carries the current one.
    BandChunk& chunk = band.chunks[key];
    chunk.lastUsedFrame = frame_;
    std::size_t sprites = 0;
    for (const StaticChunk* part : parts) {
        sprites += part->sprites.size();
    }
    chunk.sparse = sprites <= (band.opaque ? RenderList::sparseSprites : RenderList::sparseBlendedSprites);
    if (chunk.sparse) {
        // Drawn from the sprites themselves; a picture made later starts whole.
        chunk.texture.reset();
        return;
    }
    const SDL_Rect px = chunkPixels(coord, ppu);
    const glm::ivec2 size{px.w, px.h};
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    // After a device reset the old textures are gone for good, so a new epoch means new ones.
    if (!chunk.texture || chunk.texture->size() != size || chunk.texture->epoch != r.epoch) {
        // Marking the chunk sparse makes draw show its sprites one by one meanwhile. The mark is
        // worked out anew at the next refresh, so the chunk then tries again for a picture.
        if (newPictures_ >= newPicturesPerFrame) {
            chunk.sparse = true;
            chunk.texture.reset();
            return;
        }
        ++newPictures_;
        chunk.texture = std::make_unique<ChunkTexture>(
            r.renderer, size, band.opaque, band.opaque ? r.opaqueFormat : Uint32{SDL_PIXELFORMAT_ARGB8888},
            r.cacheBytes);
        whole = true;
    }
    ChunkTexture& tex = *chunk.texture;
    if (!tex.get()) {
        return;
    }
    // A blended band starts from full transparency so that what lies below shows through. The
    // opaque one has the background baked in, so a changed background colour forces a whole
    // redraw.
    const SDL_Color fill = band.opaque ? background : SDL_Color{0, 0, 0, 0};
    whole = whole || tex.pixelsPerUnit != ppu || tex.epoch != r.epoch ||
            std::memcmp(&tex.background, &fill, sizeof fill) != 0;
    if (!whole && !changed) {
        return;
    }
    // This view moves the chunk's top left pixel to (0, 0) of the texture: for a chunk starting at
    // pixel 320 the offset is -320, and a corner at 330 lands on 10.
    View view;
    view.pixelsPerUnit = ppu;
    view.offset = {-static_cast<float>(px.x), -static_cast<float>(px.y)};
    view.size = glm::vec2(size);
    SDL_SetRenderTarget(r.renderer, tex.get());
    // patch returns false before it has drawn anything, so the whole redraw can follow it
    // directly. It starts `used` from empty, while a patch can widen it but not shrink it.
    if (whole || !patch(parts, fill, r, view, chunk.used)) {
        SDL_SetRenderDrawColor(r.renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderClear(r.renderer);
        chunk.used = glm::ivec4(0);
        for (const StaticChunk* part : parts) {
            for (const SpriteRenderer* s : part->sprites) {
                const auto corners = pixelCorners(s->worldCorners(), view);
                grow(chunk.used, corners, size);
                batch_.add(*s->atlasSprite(), corners, sdlColor(s->color()), r.atlas, r.renderer);
            }
        }
        batch_.flush(r.renderer);
        ++r.stats.chunkRedraws;
    }
    // A blended band's picture is copied to the screen every frame: where SDL's blend can be done
    // without it, the copy blends from the picture's pixels kept here.
    tex.keepPixels(r.renderer, !band.opaque && r.software && r.blend.enabled());
    // The new number makes any merged picture holding the former drawing out of date.
    tex.version = ++drawings_;
    // The marks are cleared here, after the drawing. The early returns above leave them set, so a
    // change is not lost while the chunk is sparse or waiting for its texture.
    for (StaticChunk* part : parts) {
        part->dirty.clear();
        part->allDirty = false;
    }
    tex.pixelsPerUnit = ppu;
    tex.epoch = r.epoch;
    tex.background = fill;
}

namespace {
SDL_Rect pixelRect(const Rect& world, const View& view) {
    // World y points up and pixel y down, so the rectangle's top left comes from y + height. Both
    // corners are rounded, and the size is their difference.
    const glm::vec2 a = glm::round(view.toPixels({world.x, world.y + world.height}));
    const glm::vec2 b = glm::round(view.toPixels({world.x + world.width, world.y}));
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

bool meet(const SDL_Rect& a, const SDL_Rect& b) {
    // Rectangles that merely share an edge do not meet: with x = 0, w = 16 and x = 16, the test 16
    // < 0 + 16 fails. Adjoining tiles therefore stay out of each other's patches.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const SDL_Rect& a, const SDL_Rect& outer) {
    return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w &&
           a.y + a.h <= outer.y + outer.h;
}
} // namespace

bool BandPainter::patch(const std::vector<StaticChunk*>& parts, SDL_Color fill, Renderer::Impl& r,
                        const View& view, glm::ivec4& used) {
    // A changed sprite's pixels are exactly its rounded rectangle: clear them and draw again every
    // sprite there. A sprite only partly inside would be clipped, which SDL's software renderer
    // does not scale exactly; then the chunk is drawn whole instead.
    struct Patch {
        SDL_Rect area;
        std::vector<const SpriteRenderer*> sprites;
    };
    // Everything is gathered and checked before the first pixel changes, so that a false return
    // leaves the picture as it was. Sprites are collected in the order a whole redraw uses, which
    // keeps their overlaps the same.
    std::vector<Patch> patches;
    for (const StaticChunk* changed : parts) {
        for (const Rect& d : changed->dirty) {
            Patch p{pixelRect(d, view), {}};
            for (const StaticChunk* part : parts) {
                for (const SpriteRenderer* s : part->sprites) {
                    const SDL_Rect own = pixelRect(s->bounds(), view);
                    if (!meet(own, p.area)) {
                        continue;
                    }
                    if (!inside(own, p.area)) {
                        return false;
                    }
                    p.sprites.push_back(s);
                }
            }
            patches.push_back(std::move(p));
        }
    }
    if (patches.size() > RenderList::maxPatches) {
        return false;
    }
    for (const Patch& p : patches) {
        // Without blending the fill replaces the old pixels, alpha included; a transparent fill
        // that was blended would erase nothing. A patch with no sprites left in it is thereby just
        // emptied.
        r.flat.rect(p.area, fill, SDL_BLENDMODE_NONE);
        for (const SpriteRenderer* s : p.sprites) {
            const auto corners = pixelCorners(s->worldCorners(), view);
            grow(used, corners, glm::ivec2(view.size));
            batch_.add(*s->atlasSprite(), corners, sdlColor(s->color()), r.atlas, r.renderer);
        }
        // Flushed patch by patch because areas may overlap. A sprite in two patches is erased by
        // the second fill and drawn again; were all the sprites left until after the fills, it
        // would be blended twice.
        batch_.flush(r.renderer);
        ++r.stats.chunkPatches;
    }
    return true;
}

void BandPainter::draw(StaticBand& band, Renderer::Impl& r, const View& view, SDL_Color background,
                       const std::vector<SDL_Rect>& between) {
    const auto [lo, hi] = RenderList::chunkRange(view.world());
    // Sparse sprites are gathered in a pass of their own, before any picture is copied, because
    // mergedFree must know where they will fall.
    sparse_.clear();
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::uint64_t key = RenderList::chunkKey(x, y);
            auto it = band.chunks.find(key);
            if (it != band.chunks.end() && it->second.sparse) {
                collectSparse(band, key);
            }
        }
    }
    // A merged picture shows the next band over this one: nothing drawn in between may fall on it,
    // nor this band's sprites drawn one by one after the pictures.
    const bool merging = band.opaque && over_;
    if (band.opaque) {
        merged_.clear();
        mergedBand_ = nullptr;
    }
    blockers_ = between;
    if (merging) {
        for (const SpriteRenderer* s : sparse_) {
            blockers_.push_back(pixelBounds(pixelCorners(s->worldCorners(), view)));
        }
    }
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::uint64_t key = RenderList::chunkKey(x, y);
            auto it = band.chunks.find(key);
            const SDL_Rect at = chunkPixels({x, y}, view.pixelsPerUnit);
            BandChunk* chunk = it == band.chunks.end() ? nullptr : &it->second;
            const bool drawn = chunk && !chunk->sparse && chunk->texture && chunk->texture->get();
            if (band.opaque && !drawn) {
                // The screen was not cleared: this band paints the background where it has no picture.
                SDL_Rect hole{at.x + static_cast<int>(view.offset.x), at.y + static_cast<int>(view.offset.y),
                              at.w, at.h};
                r.flat.rect(hole, background, SDL_BLENDMODE_NONE);
            }
            // Sparse chunks are left to the sprite pass at the end. It comes after all the
            // pictures, so a sprite reaching into a neighbouring chunk is not covered by that
            // chunk's copy.
            if (!drawn || chunk->sparse) {
                continue;
            }
            if (!band.opaque && &band == mergedBand_ && merged_.contains(key)) {
                continue;
            }
            // The opaque band's picture is copied whole even where no sprite was drawn in it: it
            // paints the background there (a chunk listing only tiles that end on its border drew
            // nothing, and the screen kept the last frame's pixels).
            const glm::ivec4 used = band.opaque ? glm::ivec4(0, 0, at.w, at.h) : chunk->used;
            if (used.z <= 0 || used.w <= 0) {
                continue;
            }
            const SDL_Rect src{used.x, used.y, used.z, used.w};
            const SDL_Rect dst{at.x + static_cast<int>(view.offset.x) + src.x,
                               at.y + static_cast<int>(view.offset.y) + src.y, src.w, src.h};
            if (merging && mergedFree(*chunk, key, dst, r)) {
                ++r.stats.chunks;
                continue;
            }
            const ChunkTexture& tex = *chunk->texture;
            // The direct blend is tried when the picture's pixels were kept. If it reports false,
            // SDL makes the copy instead.
            if (tex.pixels().empty() || !r.blend.copy(tex.pixels().data(), tex.size().x,
                                                      {tex.size().x, tex.size().y}, src, dst.x, dst.y)) {
                SDL_RenderCopy(r.renderer, tex.get(), &src, &dst);
            }
            ++r.stats.chunks;
        }
    }
    // A sprite reaching into two sparse chunks is listed in both but drawn once.
    std::sort(sparse_.begin(), sparse_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return std::make_tuple(a->sortingLayer(), a->order(), a->sequence()) <
               std::make_tuple(b->sortingLayer(), b->order(), b->sequence());
    });
    // std::unique removes equal neighbours and no others, so it depends on the sort having put a
    // sprite's repeated entries side by side.
    sparse_.erase(std::unique(sparse_.begin(), sparse_.end()), sparse_.end());
    for (const SpriteRenderer* s : sparse_) {
        batch_.add(*s->atlasSprite(), pixelCorners(s->worldCorners(), view), sdlColor(s->color()), r.atlas,
                   r.renderer);
        ++r.stats.sprites;
    }
    batch_.flush(r.renderer);
}

void BandPainter::collectSparse(StaticBand& band, std::uint64_t key) {
    for (StaticLayer* layer : band.layers) {
        auto it = layer->chunks.find(key);
        if (it != layer->chunks.end()) {
            sparse_.insert(sparse_.end(), it->second.sprites.begin(), it->second.sprites.end());
        }
    }
}

void BandPainter::evict(RenderList& list, Renderer::Impl& r) {
    // Eviction starts above the budget of 96 MiB and goes on down to half, 48 MiB, so that it need
    // not run again at the next new picture. Pictures used this frame are not candidates, so the
    // total may stay above either mark.
    if (r.cacheBytes <= cacheBudgetBytes) {
        return;
    }
    // A dropped picture is drawn again whole when it next shows (its texture is made afresh).
    std::vector<BandChunk*> old;
    // The collected pointers stay valid because the loop below empties the chunk records without
    // removing them from their maps.
    for (StaticBand& band : list.bands()) {
        for (auto& [key, chunk] : band.chunks) {
            if (chunk.texture && chunk.lastUsedFrame < frame_) {
                old.push_back(&chunk);
            }
        }
    }
    std::sort(old.begin(), old.end(),
              [](const BandChunk* a, const BandChunk* b) { return a->lastUsedFrame < b->lastUsedFrame; });
    for (BandChunk* chunk : old) {
        if (r.cacheBytes <= cacheBudgetBytes / 2) {
            break;
        }
        chunk->texture.reset();
        chunk->merged.reset();
    }
}

} // namespace platform::detail
