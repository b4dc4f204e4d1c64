#pragma once

// Private to the platform: quads of atlas sprites gathered into as few geometry calls as possible.
#include "platform/Color.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

namespace platform {
struct Sprite;
}

namespace platform::detail {

class AtlasTextures;

inline SDL_Color sdlColor(const Color& c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Consecutive sprites from the same atlas texture cost one SDL_RenderGeometry call.
class SpriteBatch final {
public:
    /// `pixels` are the target positions of the sprite's top-left, top-right, bottom-right and
    /// bottom-left source corners. A quarter turn or mirror is drawn upright from the matching atlas
    /// orientation, so it comes out exact; any other angle is drawn as two textured triangles.
    void add(const Sprite& sprite, const std::array<glm::vec2, 4>& pixels, SDL_Color color,
             const AtlasTextures& atlas, SDL_Renderer* renderer);
    /// Draws what was added and empties the batch.
    void flush(SDL_Renderer* renderer);

private:
    void use(SDL_Texture* texture, SDL_Renderer* renderer);
    void quad(const std::array<glm::vec2, 4>& pixels, const std::array<glm::vec2, 4>& uv, SDL_Color color);

    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform::detail
