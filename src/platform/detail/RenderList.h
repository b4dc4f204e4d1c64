#pragma once

// Private to the platform: the scene's drawing lists. Sprites and cameras join and leave as they are
// enabled and disabled, so drawing never walks the scene's objects.
#include "platform/Scene.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
class Camera;
class SpriteRenderer;
} // namespace platform

namespace platform::detail {

class ChunkTexture;

/// One square of a static layer: the sprites that overlap it (in creation order) and the parts
/// whose pixels changed since its band's picture was last drawn. Kept when it empties, so the
/// picture still learns that its last sprite went.
struct StaticChunk {
    std::vector<SpriteRenderer*> sprites;
    std::vector<Rect> dirty;
    bool allDirty = true;
};

/// The static sprites of one sorting layer and order, cut into chunks of `chunkSize` world units.
struct StaticLayer {
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0; ///< of the first sprite that joined: where the layer sorts
    std::size_t count = 0;
    std::unordered_map<std::uint64_t, StaticChunk> chunks;
};

/// The cached picture of one chunk of a band.
struct BandChunk {
    BandChunk();
    ~BandChunk();
    BandChunk(BandChunk&&) noexcept;
    BandChunk& operator=(BandChunk&&) noexcept;

    std::unique_ptr<ChunkTexture> texture;
    std::int64_t lastUsedFrame = 0;
    /// Few sprites: drawn one by one, cheaper than covering the chunk with a mostly clear copy.
    bool sparse = false;
    /// The part of the picture that holds sprites, in its own pixels (x, y, w, h).
    glm::ivec4 used{0};
    /// Opaque band only: this picture with the next band's picture of the chunk blended over it,
    /// shown where no sprite between the two bands falls on the chunk (one copy instead of a copy
    /// and a blend), and the versions of the two pictures it was made of.
    std::unique_ptr<ChunkTexture> merged;
    unsigned mergedOwn = 0;
    unsigned mergedOver = 0;
};

/// Static layers that follow each other with no dynamic sprite between them share one cached
/// picture (water, walls and the base are one), so the screen is covered once per band, not once
/// per layer. The band below every dynamic sprite is drawn opaque, background included.
struct StaticBand {
    std::vector<StaticLayer*> layers; ///< in drawing order
    bool opaque = false;
    std::unordered_map<std::uint64_t, BandChunk> chunks;
};

class RenderList final : public SceneService {
public:
    /// World units per chunk side: ten tiles, a few hundred pixels on most screens.
    static constexpr float chunkSize = 2.4f;
    /// More patches than this in one chunk in one frame: it is drawn again whole.
    static constexpr std::size_t maxPatches = 8;
    /// A band chunk with at most this many sprites is drawn sprite by sprite, without a picture.
    /// Measured in software at 1280 x 720: a sprite costs ~5 us, a chunk copy ~45 us opaque and
    /// ~90 us blended, so a blended picture pays from about 17 sprites and an opaque one from 9.
    static constexpr std::size_t sparseSprites = 8;
    static constexpr std::size_t sparseBlendedSprites = 16;

    explicit RenderList(Scene& scene);
    ~RenderList() override;

    std::uint64_t nextSequence() { return ++sequence_; }

    void add(SpriteRenderer& sprite);
    void remove(SpriteRenderer& sprite);
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);

    const std::vector<SpriteRenderer*>& dynamicSprites() const { return dynamic_; }
    const std::vector<SpriteRenderer*>& staticSprites() const { return static_; }
    std::map<std::pair<int, int>, StaticLayer>& staticLayers() { return layers_; }
    /// The static layers grouped into bands, regrouped when a layer or a dynamic sprite's layer
    /// first shows up; a band whose layers stay the same keeps its pictures.
    std::vector<StaticBand>& bands();
    /// A dynamic sprite changed its layer, order or visibility. Static layers on either side of a
    /// visible dynamic sprite's layer and order cannot share a picture.
    void dynamicChanged(SpriteRenderer& sprite);
    const std::vector<Camera*>& cameras() const { return cameras_; }

    static std::uint64_t chunkKey(int x, int y);
    static glm::ivec2 chunkOf(glm::vec2 world);
    /// Chunk coordinates covered by a world rectangle (edges touching a chunk do not count).
    static std::pair<glm::ivec2, glm::ivec2> chunkRange(const Rect& r);

private:
    void addToChunks(SpriteRenderer& s);
    void removeFromChunks(SpriteRenderer& s);
    static void swapRemove(std::vector<SpriteRenderer*>& v, SpriteRenderer& item);

    std::vector<SpriteRenderer*> dynamic_;
    std::vector<SpriteRenderer*> static_;
    std::map<std::pair<int, int>, StaticLayer> layers_;
    std::vector<Camera*> cameras_;
    void count(SpriteRenderer& s, bool on);

    std::map<std::pair<int, int>, int> dynamicKeys_; ///< visible dynamic sprites per layer and order
    std::vector<StaticBand> bands_;
    unsigned keysVersion_ = 1;
    unsigned bandsVersion_ = 0;
    std::uint64_t sequence_ = 0;
};

} // namespace platform::detail
