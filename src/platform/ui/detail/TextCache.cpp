/*
 * Turns text requests into textures through SDL_ttf and keeps them under a string key made from
 * what affects their pixels. get looks up the key and on a miss has render draw a surface, using
 * fonts that stay open until the cache is destroyed, then uploads it. beginFrame must come first,
 * since it supplies the renderer and the pass number; endFrame drops labels unused for more than
 * keepFrames passes. Pictures handed out borrow their texture and pixels from the entry.
 */
#include "platform/ui/detail/TextCache.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform::detail {

namespace {
// Alpha is fixed at 255 and left to the texture's alpha mod at draw time, so a fading label keeps
// its key and its texture. A channel of 0.5 becomes 127.5 and rounds to 128.
SDL_Color bytes(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// The label's pixels, kept to be blended without SDL: a texture made from an ARGB8888 picture holds
// the picture's pixels as they are.
std::vector<std::uint32_t> pixelsOf(const SDL_Surface& s, SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    // Surface and texture must both be ARGB8888, so that no conversion lies between them;
    // otherwise the result is empty and the label is drawn through SDL.
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || s.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(&s) || SDL_HasColorKey(const_cast<SDL_Surface*>(&s))) {
        return {};
    }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h));
    // Copied row by row because the surface's pitch may exceed its width, while the result is
    // packed tightly.
    for (int y = 0; y < s.h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        std::copy(row, row + s.w, out.begin() + static_cast<std::ptrdiff_t>(y) * s.w);
    }
    return out;
}

// Colours count only with an outline, as plain glyphs are white and share one texture across
// tints. A bold 24 pixel label, centred, with outline 2, white on black, starts
// "24b2|1|255,255,255|0,0,0|". The text comes last, so a "|" inside it cannot be taken for a
// separator.
std::string keyOf(const TextRequest& r) {
    std::string key = std::to_string(r.pixelSize) + (r.bold ? "b" : "r") + std::to_string(r.outline) + "|" +
                      std::to_string(r.lineAlign) + "|";
    if (r.outline > 0) {
        for (const Color& c : {r.fill, r.outlineColor}) {
            const SDL_Color b = bytes(c);
            key += std::to_string(b.r) + "," + std::to_string(b.g) + "," + std::to_string(b.b) + "|";
        }
    }
    return key + r.text;
}
} // namespace

TextCache::TextCache(Scene& scene) : log_(scene.engine().log()) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        log_.error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TextCache::~TextCache() {
    dropTextures();
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, f] : fonts_) {
        TTF_CloseFont(f);
    }
    if (ttf_) {
        TTF_Quit();
    }
}

void TextCache::dropTextures() {
    for (auto& [key, e] : entries_) {
        SDL_DestroyTexture(e.picture.texture);
    }
    entries_.clear();
}

void TextCache::beginFrame(SDL_Renderer* renderer, unsigned epoch, bool keepPixels) {
    keepPixels_ = keepPixels;
    if (renderer != renderer_ || epoch != epoch_) {
        dropTextures();
        renderer_ = renderer;
        epoch_ = epoch;
    }
    ++frame_;
}

void TextCache::endFrame() {
    std::erase_if(entries_, [this](auto& kv) {
        const bool stale = frame_ - kv.second.lastUsed > keepFrames;
        if (stale) {
            // The entry holds a bare pointer, so erasing it would not free the texture.
            SDL_DestroyTexture(kv.second.picture.texture);
        }
        return stale;
    });
}

// The outline is a setting of the font itself, so each outline width gets a font of its own and
// none is switched back and forth. One failure stops later openings at any size; fonts already
// open are still found.
TTF_Font* TextCache::font(int pixelSize, bool bold, int outline) {
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (!ttf_ || fontFailed_) {
        return nullptr;
    }
    const std::filesystem::path file =
        std::filesystem::path(BRICKFORT_FONT_DIR) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    std::string& bytes = fontBytes_[bold ? 1 : 0];
    if (bytes.empty()) {
        bytes = Files::readAll(file).value_or(std::string());
    }
    // SDL reads this memory in place, so the string must stay unchanged while a font made from it
    // is open. The 1 passed below makes SDL_ttf close the source itself.
    SDL_RWops* source =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* f = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!f) {
        // Said once: a missing font would otherwise fill the log every frame.
        fontFailed_ = true;
        log_.error("text: cannot open " + file.string() + ": " +
                   (bytes.empty() ? std::string("the file cannot be read") : std::string(TTF_GetError())));
        return nullptr;
    }
    TTF_SetFontOutline(f, outline);
    fonts_.emplace(key, f);
    return f;
}

// The caller owns the returned surface. With an outline, the text is drawn twice, a thickened
// version below and the fill on top; if the thickened one fails, the coloured fill alone is
// returned.
SDL_Surface* TextCache::render(const TextRequest& r) {
    TTF_Font* fill = font(r.pixelSize, r.bold, 0);
    if (!fill) {
        return nullptr;
    }
    const int align = r.lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                      : r.lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                         : TTF_WRAPPED_ALIGN_LEFT;
    TTF_SetFontWrappedAlign(fill, align);
    // Wrap length 0: lines break at "\n" only.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(fill, r.text.c_str(), r.outline > 0 ? bytes(r.fill) : white, 0);
    if (!glyphs || r.outline <= 0) {
        return glyphs;
    }
    TTF_Font* outer = font(r.pixelSize, r.bold, r.outline);
    if (outer) {
        TTF_SetFontWrappedAlign(outer, align);
    }
    SDL_Surface* ring =
        outer ? TTF_RenderUTF8_Blended_Wrapped(outer, r.text.c_str(), bytes(r.outlineColor), 0) : nullptr;
    if (!ring) {
        return glyphs;
    }
    // The outline adds its width on every side, so the fill moves in by that much: with outline 2
    // it is placed at (2, 2).
    SDL_Rect at{r.outline, r.outline, glyphs->w, glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs, nullptr, ring, &at);
    SDL_FreeSurface(glyphs);
    return ring;
}

TextTexture TextCache::get(const TextRequest& r) {
    if (r.text.empty() || !renderer_ || r.pixelSize <= 0) {
        return {};
    }
    const std::string key = keyOf(r);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.picture;
    }
    SDL_Surface* surface = render(r);
    if (!surface) {
        return {};
    }
    TextTexture picture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    Entry entry{picture, frame_,
                keepPixels_ ? pixelsOf(*surface, picture.texture) : std::vector<std::uint32_t>{}};
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    Entry& kept = entries_[key] = std::move(entry);
    // Set after the move, so that it points at the vector in the map and not at the local one.
    // Rehashing an unordered_map leaves its elements in place, so the pointer holds until the
    // entry is erased.
    kept.picture.pixels = kept.pixels.empty() ? nullptr : &kept.pixels;
    return kept.picture;
}

} // namespace platform::detail
