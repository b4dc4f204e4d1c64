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

/// One square of a static layer: the sprites that overlap it (in creation order) and, once drawn,
/// its cached picture with the parts that must be drawn again.
struct StaticChunk {
    StaticChunk();
    ~StaticChunk();
    StaticChunk(StaticChunk&&) noexcept;
    StaticChunk& operator=(StaticChunk&&) noexcept;

    std::vector<SpriteRenderer*> sprites;
    std::vector<Rect> dirty; ///< world rectangles whose pixels changed since the last drawing
    bool allDirty = true;
    std::unique_ptr<ChunkTexture> texture;
    std::int64_t lastUsedFrame = 0;
};

/// The static sprites of one sorting layer and order, cut into chunks of `chunkSize` world units.
struct StaticLayer {
    int layer = 0;
    int order = 0;
    std::uint64_t sequence = 0; ///< of the first sprite that joined: where the layer sorts
    std::size_t count = 0;
    std::unordered_map<std::uint64_t, StaticChunk> chunks;
};

class RenderList final : public SceneService {
public:
    /// World units per chunk side: ten tiles, a few hundred pixels on most screens.
    static constexpr float chunkSize = 2.4f;
    /// More patches than this in one chunk in one frame: it is drawn again whole.
    static constexpr std::size_t maxPatches = 8;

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
    std::uint64_t sequence_ = 0;
};

} // namespace platform::detail
