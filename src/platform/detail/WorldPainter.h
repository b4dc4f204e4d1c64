#pragma once

// Private to the platform: draws a scene's sprites through its main camera.
#include "platform/Renderer.h"
#include "platform/detail/BandPainter.h"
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

/// Sorts the visible sprites and the static bands by sorting layer, order and creation order and
/// draws them through the main camera: dynamic sprites one by one, bands from their cached pictures.
class WorldPainter final {
public:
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
    void drawItems(Renderer::Impl& r, const View& view, SDL_Color background);
    void drawDebugLines(Scene& scene, Renderer::Impl& r, const View& view);

    std::vector<Item> items_;
    std::vector<SDL_Rect> between_; ///< what lies between the opaque band and the next, on the screen
    SpriteBatch batch_;
    BandPainter bands_;
};

} // namespace platform::detail
