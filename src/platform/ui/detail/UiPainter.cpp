/*
 * Draws images, flat rectangles and text onto an SDL renderer from quads given in screen pixels
 * with y up. image picks a flat fill, a single picture or nine slices, and text fetches a label
 * texture; the textured ones all end in piece, which flips y and chooses between a prescaled
 * picture, a direct blend and SDL's own copy. The atlas tint is shared state: image sets it before
 * the pieces are drawn, and the destructor resets it together with the clip.
 */
#include "platform/ui/detail/UiPainter.h"

#include "platform/Log.h"
#include "platform/SpriteSheet.h"
#include "platform/Transform.h"
#include "platform/detail/FlatFill.h"
#include "platform/detail/ScreenBlend.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/detail/ScaledPieces.h"
#include "platform/ui/detail/TextCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::detail {

namespace {
// Clamped first, because a tint above 1 would otherwise wrap round in eight bits.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
constexpr float unclipped = 1e8f;
glm::vec2 toVec(const SDL_Vertex& v) {
    return {v.position.x, v.position.y};
}
} // namespace

// Splits the world matrix into scale (the lengths of its axes), angle (the direction of the x
// axis) and mirroring (a negative determinant). Axes (0, 2) and (-2, 0) turn a 100 x 40 rect into
// 200 x 80 at 90 degrees, unflipped. A mirror in x, with axes (-1, 0) and (0, 1), comes out as 180
// degrees plus a vertical flip, which looks the same.
Quad Quad::of(const RectTransform& rect) {
    const glm::mat4 m = rect.transform().localToWorld();
    const glm::vec2 ax(m[0]), ay(m[1]), offset(m[3]);
    const Rect r = rect.rect();
    const glm::vec2 scale(glm::length(ax), glm::length(ay));
    const glm::vec2 centre = glm::mat2(ax, ay) * r.center() + offset;
    const glm::vec2 size = glm::abs(r.size()) * scale;
    Quad q;
    q.min = centre - size * 0.5f;
    q.size = size;
    q.scale = scale;
    q.angle = glm::degrees(std::atan2(ax.y, ax.x));
    q.flipped = ax.x * ay.y - ax.y * ay.x < 0.0f;
    return q;
}

UiPainter::UiPainter(SDL_Renderer* renderer, SDL_Texture* atlas, const SpriteSheet& sheet, TextCache& text,
                     ScaledPieces* pieces, ScreenBlend& blend, const FlatFill& flat, Log& log)
    : renderer_(renderer), atlas_(atlas), sheet_(sheet), text_(text), pieces_(pieces), blend_(blend),
      flat_(flat), log_(log) {
    // Clip rectangles are measured in the picture's band (all of the screen unless letterboxed).
    SDL_Rect band{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &band);
    screenHeight_ = static_cast<float>(band.h);
}

UiPainter::~UiPainter() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (atlas_) {
        SDL_SetTextureColorMod(atlas_, 255, 255, 255);
        SDL_SetTextureAlphaMod(atlas_, 255);
    }
}

void UiPainter::clip(const Rect& screen) {
    const bool limit = screen.width < unclipped;
    // Any two unlimited clips count as equal whatever their numbers, so nodes without a clip in a
    // row cause no SDL calls.
    if (limit == clipped_ && (!limit || (screen.x == clip_.x && screen.y == clip_.y &&
                                         screen.width == clip_.width && screen.height == clip_.height))) {
        return;
    }
    clipped_ = limit;
    clip_ = screen;
    if (!limit) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Edges are rounded outwards so that partly covered pixels stay visible. With a 720 pixel high
    // screen, a clip at y 100.5 and height 50 spans 569.5 to 619.5 from the top and becomes 569 to
    // 620.
    const int x0 = static_cast<int>(std::floor(screen.x));
    const int x1 = static_cast<int>(std::ceil(screen.x + screen.width));
    const int top = static_cast<int>(std::floor(screenHeight_ - (screen.y + screen.height)));
    const int bottom = static_cast<int>(std::ceil(screenHeight_ - screen.y));
    // SDL reads an empty clip rectangle as no clipping at all: keep one pixel off-screen instead.
    const SDL_Rect r =
        x1 > x0 && bottom > top ? SDL_Rect{x0, top, x1 - x0, bottom - top} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Draws one part of a quad. local is measured from the quad's bottom-left corner before turning, y
// up; a null src takes the whole texture, and pixels is that texture's own copy if there is one.
// Empty parts are skipped, which the slices and fills below rely on.
void UiPainter::piece(const Quad& q, SDL_Texture* texture, const SDL_Rect* src, Rect local,
                      const std::vector<std::uint32_t>* pixels) {
    if (local.width <= 0.0f || local.height <= 0.0f || (src && (src->w <= 0 || src->h <= 0))) {
        return;
    }
    // SDL flips each part within itself, so the part's place in the quad has to be mirrored here.
    // In a quad 40 high, a part at y 0 with height 10 moves to y 30.
    if (q.flipped) {
        local.y = q.size.y - (local.y + local.height);
    }
    const glm::vec2 lo = q.min + local.min();
    const SDL_FRect dst{lo.x, screenHeight_ - (lo.y + local.height), local.width, local.height};
    if (q.angle == 0.0f && !q.flipped) {
        // The software renderer's turning path costs several times a plain copy, and its scaling
        // path several times an unscaled one: there an atlas piece comes from its picture at this
        // size (a GPU scales for nothing).
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        const ScaledPieces::Piece scaled = pieces_ && texture == atlas_ && src && (w != src->w || h != src->h)
                                               ? pieces_->get(atlas_, *src, w, h)
                                               : ScaledPieces::Piece{};
        if (scaled.texture) {
            // The prescaled picture was made untinted and is shared by every use of that size, so
            // the atlas's present tint is carried over before each copy.
            Uint8 r = 255, g = 255, b = 255, a = 255;
            SDL_GetTextureColorMod(atlas_, &r, &g, &b);
            SDL_GetTextureAlphaMod(atlas_, &a);
            SDL_SetTextureColorMod(scaled.texture, r, g, b);
            SDL_SetTextureAlphaMod(scaled.texture, a);
            const SDL_FRect at{dst.x, dst.y, static_cast<float>(w), static_cast<float>(h)};
            // A false result from the blend means SDL has to do the copy.
            if (!scaled.pixels || !blend_.copy(scaled.texture, *scaled.pixels, at)) {
                SDL_RenderCopyF(renderer_, scaled.texture, nullptr, &at);
            }
            return;
        }
        if (!src && pixels && blend_.copy(texture, *pixels, dst)) {
            return;
        }
        SDL_RenderCopyF(renderer_, texture, src, &dst);
        return;
    }
    // Parts turn about the centre of the whole quad, not their own, so that nine slices stay
    // together. SDL wants that point relative to the part's top-left: for the top-left slice of a
    // 100 x 40 quad it is (50, 20). The angle changes sign because SDL turns clockwise on a y-down
    // screen.
    const glm::vec2 c = q.min + q.size * 0.5f;
    const SDL_FPoint centre{c.x - dst.x, (screenHeight_ - c.y) - dst.y};
    SDL_RenderCopyExF(renderer_, texture, src, &dst, -q.angle, &centre,
                      q.flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// The corners are turned about the centre with y up and flipped to SDL's y down one by one.
// Mirroring can be ignored, as a single colour looks the same either way.
void UiPainter::flat(const Quad& q, Color color) {
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    const glm::vec2 centre = q.min + q.size * 0.5f;
    const float a = glm::radians(q.angle);
    const glm::mat2 turn(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
    const glm::vec2 half = q.size * 0.5f;
    std::array<SDL_Vertex, 4> v{};
    const std::array<glm::vec2, 4> corners{glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                                           glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y)};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = centre + turn * corners[i];
        v[i].position = {p.x, screenHeight_ - p.y};
        v[i].color = c;
    }
    if (q.angle == 0.0f) {
        // Unturned, the two triangles are a rectangle, which can be blended without SDL's help.
        const glm::vec2 lo = glm::min(glm::min(toVec(v[0]), toVec(v[1])), glm::min(toVec(v[2]), toVec(v[3])));
        const glm::vec2 hi = glm::max(glm::max(toVec(v[0]), toVec(v[1])), glm::max(toVec(v[2]), toVec(v[3])));
        // When the direct fill declines, the same corners go on to the two triangles below.
        if (blend_.fill(lo.x, lo.y, hi.x, hi.y, c)) {
            return;
        }
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    flat_.geometry(v.data(), 4, indices, 6);
}

void UiPainter::image(const Quad& q, const UiImage& image, Color tint) {
    const Color c{image.color().r * tint.r, image.color().g * tint.g, image.color().b * tint.b,
                  image.color().a * tint.a};
    if (c.a <= 0.0f || q.size.x <= 0.0f || q.size.y <= 0.0f) {
        return;
    }
    // An image without a sprite name is meant as a plain rectangle and logs nothing. A name that
    // cannot be drawn gives the same rectangle, with one warning per name.
    const Sprite* sprite = image.sprite().empty() ? nullptr : sheet_.find(image.sprite());
    if (!sprite || !atlas_) {
        if (!image.sprite().empty() && text_.firstMiss(image.sprite())) {
            log_.warn("ui: no sprite named \"" + image.sprite() + "\"; drawn as a flat rectangle");
        }
        flat(q, c);
        return;
    }
    // Has to precede the pieces: SDL applies it when copying from the atlas, and piece reads it
    // back for prescaled pictures.
    SDL_SetTextureColorMod(atlas_, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(atlas_, channel(c.a));
    const SDL_Rect src{sprite->position.x, sprite->position.y, sprite->size.x, sprite->size.y};
    if (image.type() == ImageType::Sliced) {
        sliced(q, image, src);
    } else {
        simple(q, image, src);
    }
}

void UiPainter::simple(const Quad& q, const UiImage& image, SDL_Rect src) {
    Rect dst{0.0f, 0.0f, q.size.x, q.size.y};
    // The picture shrinks on one axis and is centred there. A square sprite in a 200 x 100 quad
    // becomes 100 x 100 at x 50.
    if (image.preserveAspect()) {
        const float aspect = static_cast<float>(src.w) / static_cast<float>(src.h);
        if (dst.width / dst.height > aspect) {
            dst.width = dst.height * aspect;
            dst.x = (q.size.x - dst.width) * 0.5f;
        } else {
            dst.height = dst.width / aspect;
            dst.y = (q.size.y - dst.height) * 0.5f;
        }
    }
    // Source and target are cut by the same share, so the picture is uncovered rather than
    // squeezed. At 0.25, a 64 pixel wide sprite on a 200 wide target shows 16 source pixels over
    // 50; from the far end, both start three quarters along, at 48 and 150. The source is rounded
    // to whole pixels, so a tiny share can round to 0, and piece then draws nothing.
    if (image.type() == ImageType::Filled) {
        const float a = image.fillAmount();
        const bool fromEnd = image.fillOrigin() == 1;
        if (image.fillMethod() == FillMethod::Horizontal) {
            const int w = static_cast<int>(std::lround(static_cast<float>(src.w) * a));
            src.x += fromEnd ? src.w - w : 0;
            src.w = w;
            dst.x += fromEnd ? dst.width * (1.0f - a) : 0.0f;
            dst.width *= a;
        } else {
            // Atlas rows run down, the screen's up: filling from the bottom keeps the last rows.
            const int h = static_cast<int>(std::lround(static_cast<float>(src.h) * a));
            src.y += fromEnd ? 0 : src.h - h;
            src.h = h;
            dst.y += fromEnd ? dst.height * (1.0f - a) : 0.0f;
            dst.height *= a;
        }
    }
    piece(q, atlas_, &src, dst);
}

// Cuts the sprite into nine parts by its border: corners keep the border's scaled size, edges
// stretch along one axis and the middle along both. A border of 0 leaves its parts empty, and
// piece skips them.
void UiPainter::sliced(const Quad& q, const UiImage& image, SDL_Rect src) {
    // Border in sprite pixels: left, bottom, right, top.
    const glm::vec4 b = glm::clamp(image.border(), glm::vec4(0.0f),
                                   glm::vec4(static_cast<float>(src.w), static_cast<float>(src.h),
                                             static_cast<float>(src.w), static_cast<float>(src.h)));
    const glm::ivec4 sb(glm::round(b));
    glm::vec4 d = b * image.borderScale() * glm::vec4(q.scale.x, q.scale.y, q.scale.x, q.scale.y);
    // Corners that would overlap shrink together.
    if (d.x + d.z > q.size.x && d.x + d.z > 0.0f) {
        const float f = q.size.x / (d.x + d.z);
        d.x *= f;
        d.z *= f;
    }
    if (d.y + d.w > q.size.y && d.y + d.w > 0.0f) {
        const float f = q.size.y / (d.y + d.w);
        d.y *= f;
        d.w *= f;
    }
    const std::array<int, 4> sx{0, sb.x, src.w - sb.z, src.w};
    // Source rows top-down for the bottom, middle and top bands.
    const std::array<std::array<int, 2>, 3> sy{{{src.h - sb.y, src.h}, {sb.w, src.h - sb.y}, {0, sb.w}}};
    std::array<float, 4> dx{0.0f, d.x, q.size.x - d.z, q.size.x};
    std::array<float, 4> dy{0.0f, d.y, q.size.y - d.w, q.size.y};
    if (q.angle == 0.0f && !q.flipped) {
        // Neighbouring pieces must share whole-pixel edges, or each one's own rounding leaves a seam.
        for (float& x : dx) {
            x = std::round(q.min.x + x) - q.min.x;
        }
        for (float& y : dy) {
            y = std::round(q.min.y + y) - q.min.y;
        }
    }
    // Rows run from the bottom band up, matching dy; sy already holds the atlas rows in that
    // order.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect part{src.x + sx[i], src.y + sy[j][0], sx[i + 1] - sx[i], sy[j][1] - sy[j][0]};
            piece(q, atlas_, &part, Rect{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]});
        }
    }
}

void UiPainter::text(const Quad& q, const std::string& str, float fontSize, Color color, TextAnchor alignment,
                     bool bold, float outlineWidth, Color outlineColor) {
    if (str.empty() || color.a <= 0.0f || q.scale.y <= 0.0f) {
        return;
    }
    float fx = 0.0f, fy = 0.0f;
    anchorFractions(alignment, fx, fy);
    TextRequest request;
    request.text = str;
    // The scale goes into the font size rather than the copy, so glyphs are drawn at their final
    // size: 18 at scale 1.5 asks for 27 pixels. The floor of 1 keeps very small text from being
    // refused by the cache.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * q.scale.y)));
    request.bold = bold;
    // A thin outline is kept visible: a width of 0.2 at scale 1 rounds to 0 and is raised to 1.
    request.outline =
        outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth * q.scale.y))) : 0;
    request.fill = color;
    request.outlineColor = outlineColor;
    // Fractions of 0, 0.5 and 1 become the request's 0, 1 and 2 for left, centre and right.
    request.lineAlign = static_cast<int>(fx * 2.0f);
    const TextTexture t = text_.get(request);
    if (!t.texture) {
        return;
    }
    // An outlined label already holds its two colours, and a tint would multiply into both. Plain
    // glyphs are white, so the tint alone gives them their colour.
    if (request.outline > 0) {
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    } else {
        SDL_SetTextureColorMod(t.texture, channel(color.r), channel(color.g), channel(color.b));
    }
    SDL_SetTextureAlphaMod(t.texture, channel(color.a));
    const glm::vec2 size(static_cast<float>(t.width), static_cast<float>(t.height));
    // Whole pixels keep the glyphs sharp.
    const glm::vec2 at = glm::round((q.size - size) * glm::vec2(fx, fy));
    piece(q, t.texture, nullptr, Rect{at.x, at.y, size.x, size.y}, t.pixels);
}

} // namespace platform::detail
