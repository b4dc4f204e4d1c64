// A headless run draws only the frames whose pictures are asked for. Nothing the battle does may
// depend on whether a frame was drawn: the same fixed-seed battle, fought to its end drawing every
// frame, drawing now and then, and drawing nothing, must end the same way on the same frame.
#include "battle/GameManager.h"
#include "content/GameScenes.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

namespace {

constexpr int level = 40;
constexpr int maxFrames = 60 * 90;

enum class Drawing { Never, EveryFrame, ForPictures };

struct Ending {
    int frame = -1;
    bool success = false;
    bool gameOver = false;
    int points = 0;
    int killed = 0;
    int lives = 0;
    std::size_t objects = 0;
    std::string places; ///< every live object's name and position, in creation order

    bool operator==(const Ending&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ending& e) {
    return out << "frame " << e.frame << ", success " << e.success << ", game over " << e.gameOver
               << ", points " << e.points << ", killed " << e.killed << ", lives " << e.lives << ", objects "
               << e.objects;
}

bool decided(platform::Engine& engine) {
    const GameManager* m = GameManager::instance.get();
    return m && (m->over || m->isGameOver || m->isMissionSuccess || engine.time().timeScale() == 0.0f);
}

Ending fight(Drawing drawing) {
    using Video = platform::EngineConfig::Video;
    testing_support::TempDir dir;
    platform::EngineConfig config = testing_support::TestEngine::makeConfig(
        dir.path(), drawing == Drawing::Never ? Video::None : Video::Offscreen, 7);
    config.drawOnlyForPictures = drawing == Drawing::ForPictures;
    platform::Engine engine(config);
    content::GameStart start;
    start.level = level;
    start.difficulty = "hard";
    EXPECT_TRUE(content::registerGameScenes(engine, start));
    engine.loadSceneNow("Boot");
    engine.stepFrame();
    // The player's tank drives up the map firing all the time, and loses its lives on the way.
    engine.input().pushKey("Up", true);
    engine.input().pushKey("Space", true);
    Ending e;
    for (int frame = 0; frame < maxFrames && !decided(engine); ++frame) {
        if (drawing == Drawing::ForPictures && frame % 500 == 250) {
            engine.renderer()->requestScreenshot(dir.path() / "shot.png");
        }
        engine.stepFrame();
        e.frame = frame;
    }
    if (const GameManager* m = GameManager::instance.get()) {
        e.success = m->isMissionSuccess;
        e.gameOver = m->isGameOver;
        e.points = m->playerPoint;
        e.killed = m->botsKilled;
        e.lives = m->playerLive;
    }
    std::ostringstream places;
    for (const platform::Object* o : engine.scene().objects()) {
        // The radar's marks and the threat arrows are placed only for frames that are drawn: where
        // they stand is the picture's, not the battle's (their number still counts).
        if (o->name() == "Radar mark" || o->name() == "Threat arrow") {
            continue;
        }
        const glm::vec3 p = o->transform().position();
        places << o->name() << ' ' << p.x << ' ' << p.y << '\n';
    }
    e.objects = engine.scene().objectCount();
    e.places = places.str();
    return e;
}

TEST(HeadlessDrawing, ABattleEndsTheSameWhetherItIsDrawnOrNot) {
    const Ending never = fight(Drawing::Never);
    ASSERT_LT(never.frame, maxFrames - 1) << "the battle was not decided: " << never;
    EXPECT_GT(never.killed, 0) << "the player's fire never met a tank: " << never;
    EXPECT_EQ(fight(Drawing::EveryFrame), never);
    EXPECT_EQ(fight(Drawing::ForPictures), never);
}

} // namespace
