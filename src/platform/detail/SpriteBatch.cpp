/*
 * Gathers sprites as textured quads in one vertex and one index list and draws them together.
 * `add` picks the atlas texture and coordinates, `use` flushes the pending quads before the
 * texture changes, and `quad` appends the geometry. Pending quads all belong to `texture_` and
 * come out in the order added, so `flush` has to run before anything else is drawn over them.
 */
#include "platform/detail/SpriteBatch.h"

#include "platform/SpriteSheet.h"
#include "platform/detail/AtlasTextures.h"

namespace platform::detail {

namespace {
/// A unit step along one pixel axis, or zero when `v` is not along an axis.
glm::ivec2 axisStep(glm::vec2 v) {
    // The exact tests suit corners on whole pixels: (16, 0) gives (1, 0), while (3, 4) and a
    // zero-length edge give (0, 0).
    if (v.y == 0.0f && v.x != 0.0f) {
        return {v.x > 0 ? 1 : -1, 0};
    }
    if (v.x == 0.0f && v.y != 0.0f) {
        return {0, v.y > 0 ? 1 : -1};
    }
    return {0, 0};
}
} // namespace

void SpriteBatch::use(SDL_Texture* texture, SDL_Renderer* renderer) {
    if (texture != texture_) {
        flush(renderer);
        texture_ = texture;
    }
}

void SpriteBatch::quad(const std::array<glm::vec2, 4>& p, const std::array<glm::vec2, 4>& uv,
                       SDL_Color color) {
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) {
        vertices_.push_back({{p[i].x, p[i].y}, color, {uv[i].x, uv[i].y}});
    }
    // Both triangles share the diagonal 0-2; the second quad has base 4 and adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + i);
    }
}

void SpriteBatch::add(const Sprite& sprite, const std::array<glm::vec2, 4>& p, SDL_Color color,
                      const AtlasTextures& atlas, SDL_Renderer* renderer) {
    const glm::ivec2 across = axisStep(p[1] - p[0]);
    const glm::ivec2 down = axisStep(p[3] - p[0]);
    const bool aligned =
        across != glm::ivec2(0) && down != glm::ivec2(0) && across.x * down.x + across.y * down.y == 0;
    const int v = aligned ? AtlasTextures::variant(across, down) : 0;
    use(atlas.texture(v), renderer);
    const auto [position, size] = atlas.rect(v, sprite.position, sprite.size);
    const glm::vec2 lo = glm::vec2(position) / atlas.size(v);
    const glm::vec2 hi = glm::vec2(position + size) / atlas.size(v);
    const std::array<glm::vec2, 4> uv{lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)};
    if (!aligned) {
        quad(p, uv, color);
        return;
    }
    // The atlas variant already holds the turn, so the corners are put back upright: a mirrored
    // top edge from (16, 0) to (0, 0) starts at x = 0 again.
    const glm::vec2 a = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    const glm::vec2 b = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    quad({a, glm::vec2(b.x, a.y), b, glm::vec2(a.x, b.y)}, uv, color);
}

void SpriteBatch::flush(SDL_Renderer* renderer) {
    if (!vertices_.empty() && texture_) {
        SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

} // namespace platform::detail
