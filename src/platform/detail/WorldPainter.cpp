/*
 * Draws one frame of the world to the screen: background, sprites and cached bands of static
 * sprites, then debug lines. `paint` works out the view, `gather` fills `items_` with what to draw
 * in sorted order, and `drawItems` walks that list, sending sprites to `batch_` and bands to
 * `bands_`. The items point at sprites and bands owned elsewhere, so the list is rebuilt for each
 * drawn world. Without a camera or a loaded atlas the frame ends after the background.
 */
#include "platform/detail/WorldPainter.h"

#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSheet.h"
#include "platform/detail/RenderList.h"
#include "platform/detail/RendererImpl.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform::detail {

namespace {

// Strict comparisons: a rectangle ending at x = 10 does not overlap one starting there.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect boundsOf(const std::array<glm::vec2, 4>& c) {
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

void setColor(SDL_Renderer* r, const Color& c) {
    const SDL_Color s = sdlColor(c);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
}

} // namespace

void WorldPainter::paint(Scene& scene, Renderer::Impl& r) {
    bands_.beginFrame();
    r.stats = {};
    RenderList& list = scene.service<RenderList>();
    Camera* camera = Camera::main(scene);
    SDL_SetRenderTarget(r.renderer, nullptr);
    // The picture's band of the screen (all of it unless letterboxed).
    SDL_Rect band{0, 0, 1, 1};
    // SDL keeps a viewport per target, so this is read only once the screen is selected.
    SDL_RenderGetViewport(r.renderer, &band);
    const int w = std::max(1, band.w), h = std::max(1, band.h);
    const SDL_Color background = sdlColor(camera ? camera->background() : Color::black());
    const glm::vec2 screen(static_cast<float>(w), static_cast<float>(h));
    const bool world = camera && r.atlas.loaded();
    // The camera's size is half the visible height: 720 pixels at size 5 give 720 / 10 = 72 pixels
    // per unit.
    const float ppu = world ? screen.y / (2.0f * camera->orthographicSize()) : 1.0f;
    const View view = View::camera(world ? camera->transform().position2() : glm::vec2(0.0f), ppu, screen);
    if (world && r.staticCache) {
        // Chunk pictures are brought up to date before the screen is touched.
        bands_.refresh(list, r, view, background);
        SDL_SetRenderTarget(r.renderer, nullptr);
    }
    SDL_SetRenderDrawColor(r.renderer, background.r, background.g, background.b, background.a);
    // An opaque bottom band covers the whole view itself, background included (clearing the screen
    // first cost a tenth of a battle frame's drawing).
    const bool covered = world && r.staticCache && !list.bands().empty() && list.bands().front().opaque;
    if (!covered) {
        SDL_RenderClear(r.renderer);
    }
    if (!world) {
        return;
    }
    gather(list, view.world(), r.staticCache);
    drawItems(r, view, background);
    drawDebugLines(scene, r, view);
    bands_.evict(list, r);
}

// Culls by the upright box round the corners, so a turned sprite just outside the view may still
// be kept. `drawItems` dereferences `atlasSprite()` unchecked and relies on the test here.
void WorldPainter::addSprite(const SpriteRenderer& s, const Rect& world) {
    if (!s.visible() || !s.atlasSprite()) {
        return;
    }
    Item item;
    item.corners = s.worldCorners();
    if (!overlaps(boundsOf(item.corners), world)) {
        return;
    }
    item.layer = s.sortingLayer();
    item.order = s.order();
    item.sequence = s.sequence();
    item.sprite = &s;
    items_.push_back(item);
}

void WorldPainter::gather(RenderList& list, const Rect& world, bool cached) {
    items_.clear();
    for (const SpriteRenderer* s : list.dynamicSprites()) {
        addSprite(*s, world);
    }
    if (cached) {
        // A band enters as one item under the key of its first layer, which lets moving sprites
        // sort below or above it. It needs at least one layer, and it is not culled here.
        for (StaticBand& band : list.bands()) {
            Item item;
            item.layer = band.layers.front()->layer;
            item.order = band.layers.front()->order;
            item.sequence = band.layers.front()->sequence;
            item.cache = &band;
            items_.push_back(item);
        }
    } else {
        for (const SpriteRenderer* s : list.staticSprites()) {
            addSprite(*s, world);
        }
    }
    // The sequence settles ties, as std::sort does not keep equal items in order: (0, 5, 2) is
    // drawn before (0, 5, 7).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    });
}

void WorldPainter::drawItems(Renderer::Impl& r, const View& view, SDL_Color background) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.cache) {
            // Sprites sorted below the band are still waiting in the batch and have to reach the
            // screen first.
            batch_.flush(r.renderer);
            between_.clear();
            // Collects the pixel boxes of the sprites directly above an opaque band, up to the
            // next band: for band, s1, s2, band, s3 the first gets s1 and s2. For a band that is
            // not opaque the list stays empty.
            for (std::size_t j = i + 1; item.cache->opaque && j < items_.size() && !items_[j].cache; ++j) {
                between_.push_back(pixelBounds(pixelCorners(items_[j].corners, view)));
            }
            bands_.draw(*item.cache, r, view, background, between_);
            continue;
        }
        const SpriteRenderer& s = *item.sprite;
        batch_.add(*s.atlasSprite(), pixelCorners(item.corners, view), sdlColor(s.color()), r.atlas,
                   r.renderer);
        ++r.stats.sprites;
    }
    // Draws the last run of sprites; the debug lines go straight to the renderer and would
    // otherwise end up beneath them.
    batch_.flush(r.renderer);
}

void WorldPainter::drawDebugLines(Scene& scene, Renderer::Impl& r, const View& view) {
    DebugDraw& debug = scene.service<DebugDraw>();
    for (const DebugDraw::Line& line : debug.lines()) {
        const glm::vec2 a = view.toPixels(line.from);
        const glm::vec2 b = view.toPixels(line.to);
        setColor(r.renderer, line.color);
        SDL_RenderDrawLineF(r.renderer, a.x, a.y, b.x, b.y);
    }
    // Lines last for one painted world, so a lasting one has to be added again each frame.
    debug.clear();
}

} // namespace platform::detail
