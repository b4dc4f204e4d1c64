#pragma once

// Private to the platform: draws a scene's sprites through its main camera.
#include "platform/Renderer.h"
#include "platform/detail/SpriteBatch.h"
#include "platform/detail/View.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {
class Scene;
class SpriteRenderer;
} // namespace platform

namespace platform::detail {

class RenderList;
struct StaticBand;
struct StaticChunk;

/// Dynamic sprites are sorted and drawn one by one each frame; static ones come from cached chunk
/// pictures at the screen's own scale, drawn again only where a sprite changed.
class WorldPainter final {
public:
    /// Drawn chunks beyond this many bytes are dropped, least recently shown first.
    static constexpr std::size_t cacheBudgetBytes = std::size_t{96} << 20;

    /// Clears the target to the camera's background and draws the world; leaves the screen as target.
    void paint(Scene& scene, Renderer::Impl& r);

private:
    struct Item {
        int layer = 0;
        int order = 0;
        std::uint64_t sequence = 0;
        const SpriteRenderer* sprite = nullptr;
        StaticBand* cache = nullptr;
        std::array<glm::vec2, 4> corners{};
    };

    void gather(RenderList& list, const Rect& world, bool cached);
    void addSprite(const SpriteRenderer& s, const Rect& world);
    void refreshChunks(RenderList& list, Renderer::Impl& r, const View& view, SDL_Color background);
    void redraw(StaticBand& band, glm::ivec2 coord, Renderer::Impl& r, float ppu, SDL_Color background);
    bool patch(const std::vector<StaticChunk*>& parts, SDL_Color fill, Renderer::Impl& r, const View& view,
               glm::ivec4& used);
    void collectSparse(StaticBand& band, std::uint64_t key);
    void drawItems(Renderer::Impl& r, const View& view, SDL_Color background);
    void drawCache(StaticBand& band, Renderer::Impl& r, const View& view, SDL_Color background);
    void drawDebugLines(Scene& scene, Renderer::Impl& r, const View& view);
    void evict(RenderList& list, Renderer::Impl& r);

    std::vector<Item> items_;
    std::vector<StaticChunk*> parts_;
    std::vector<const SpriteRenderer*> sparse_;
    SpriteBatch batch_;
    std::int64_t frame_ = 0;
};

/// The chunk's pixel rectangle on the plane where the world origin is pixel (0, 0) (y down).
SDL_Rect chunkPixels(glm::ivec2 chunk, float pixelsPerUnit);

} // namespace platform::detail
