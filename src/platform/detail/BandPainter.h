#pragma once

// Private to the platform: the cached pictures of the static bands.
#include "platform/Renderer.h"
#include "platform/detail/SpriteBatch.h"
#include "platform/detail/View.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_set>
#include <vector>

namespace platform {
class SpriteRenderer;
}

namespace platform::detail {

class RenderList;
struct BandChunk;
struct StaticBand;
struct StaticChunk;

/// Keeps each band's chunk pictures at the screen's own scale, drawing again only where a static
/// sprite changed, and copies the visible ones to the screen.
class BandPainter final {
public:
    /// Drawn chunks beyond this many bytes are dropped, least recently shown first.
    static constexpr std::size_t cacheBudgetBytes = std::size_t{96} << 20;

    /// New chunk pictures made in one frame at most; the others are drawn from their sprites until
    /// their turn, so a scene's first frame (or a jump of the camera) costs no more than a naive draw.
    static constexpr int newPicturesPerFrame = 8;

    void beginFrame() {
        ++frame_;
        newPictures_ = 0;
    }
    /// Brings the chunks in view up to date; leaves a chunk texture as the render target.
    void refresh(RenderList& list, Renderer::Impl& r, const View& view, SDL_Color background);
    /// Copies one band's chunks in view to the target. The opaque band paints the background
    /// wherever it has no picture, so the screen need not be cleared under it. `between`: the
    /// screen pixels of what is drawn between the opaque band and the next (merged pictures of the
    /// two are shown only where none of it falls; the next band then skips those chunks).
    void draw(StaticBand& band, Renderer::Impl& r, const View& view, SDL_Color background,
              const std::vector<SDL_Rect>& between = {});
    /// Drops pictures not shown this frame while over the budget.
    void evict(RenderList& list, Renderer::Impl& r);

private:
    void merge(BandChunk& chunk, BandChunk& over, Renderer::Impl& r);
    /// Shows the chunk's merged picture at `dst` when it is up to date and nothing falls on it.
    bool mergedFree(const BandChunk& chunk, std::uint64_t key, const SDL_Rect& dst, Renderer::Impl& r);
    void redraw(StaticBand& band, glm::ivec2 coord, Renderer::Impl& r, float ppu, SDL_Color background);
    bool patch(const std::vector<StaticChunk*>& parts, SDL_Color fill, Renderer::Impl& r, const View& view,
               glm::ivec4& used);
    void collectSparse(StaticBand& band, std::uint64_t key);

    SpriteBatch batch_;
    std::vector<StaticChunk*> parts_;
    std::vector<const SpriteRenderer*> sparse_;
    std::vector<SDL_Rect> blockers_;
    /// Chunks of the band over the opaque one that were shown merged with it this frame.
    std::unordered_set<std::uint64_t> merged_;
    const StaticBand* mergedBand_ = nullptr;
    /// The band over the opaque one this frame, when their pictures are merged.
    StaticBand* over_ = nullptr;
    /// Numbers every drawing into a chunk picture, so a merged picture knows what it was made of.
    unsigned drawings_ = 0;
    std::int64_t frame_ = 0;
    int newPictures_ = 0;
};

/// The pixels a sprite with these pixel corners may touch: their rectangle for an upright sprite
/// on whole pixels, a pixel wider on every side for any other.
SDL_Rect pixelBounds(const std::array<glm::vec2, 4>& corners);

/// The chunk's pixel rectangle on the plane where the world origin is pixel (0, 0) (y down).
SDL_Rect chunkPixels(glm::ivec2 chunk, float pixelsPerUnit);

} // namespace platform::detail
