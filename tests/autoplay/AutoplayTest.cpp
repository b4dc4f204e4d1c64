/*
 * Plays whole battles with the computer player and checks their end. One test records the keys
 * held in each frame, replays them in a second battle without the computer player and compares the
 * two ends; the other expects a win on level 1. startLevel sets up each battle, and endOf reads
 * its outcome while the fixture still exists.
 */
#include "screens/ScreenFixture.h"

#include "autoplay/AutoPlayer.h"
#include "battle/GameManager.h"
#include "combat/Player.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "save/SaveKeys.h"

#include <array>
#include <string>
#include <vector>

namespace {

using testing_support::ScreenFixture;

// Every key the computer player may press.
constexpr std::array<const char*, 11> brainKeys = {"Up", "Down", "Left", "Right", "Space", "1",
                                                   "2",  "3",    "4",    "5",     "6"};
using KeyFrame = std::array<bool, brainKeys.size()>;

// Entry k of the result belongs to brainKeys[k]; the replay relies on that pairing.
KeyFrame heldKeys(const platform::Input& in) {
    KeyFrame held{};
    for (std::size_t k = 0; k < brainKeys.size(); ++k) {
        held[k] = in.key(brainKeys[k]);
    }
    return held;
}

struct BattleEnd {
    glm::vec2 tank{0.0f};
    int kills = 0;
    int score = 0;
    int lives = 0;
};

// Whatever is not found, the tank or the manager, leaves its fields at zero.
BattleEnd endOf(ScreenFixture& s) {
    BattleEnd e;
    const GameManager* m = GameManager::instance.get();
    if (const Player* p = s.t.scene().findObjectOfType<Player>()) {
        e.tank = p->object().transform().position2();
    }
    if (m != nullptr) {
        e.kills = m->numOfBot_1_killed + m->numOfBot_2_killed + m->numOfBot_3_killed + m->numOfBot_4_killed;
        e.score = m->playerPoint;
        e.lives = m->playerLive;
    }
    return e;
}

// Level and difficulty are stored before either scene opens, so both scenes find them in place.
void startLevel(ScreenFixture& s, int level, int difficulty) {
    s.store().setInt(SaveKeys::levelPicked, level);
    s.store().setInt(SaveKeys::modeGame, difficulty);
    s.open("Boot");
    s.open("Map " + std::to_string(level));
}

// The computer player acts on the game through the keys alone: the same keys pressed by hand, frame
// for frame, with no computer player at all, play the same battle to the same end.
TEST(AutoPlayer, PlaysOnlyThroughTheKeys) {
    constexpr int frames = 1800;
    std::vector<KeyFrame> transcript;
    BattleEnd played;
    {
        // This fixture lives in its own block, so the first battle is torn down before the second
        // one is built.
        ScreenFixture s;
        startLevel(s, 3, 2);
        autoplay::AutoPlayer player({});
        for (int f = 0; f < frames && !player.finished(); ++f) {
            player.frame(s.t.engine);
            s.t.frames(1);
            // One entry per frame, so entry f of the transcript drives frame f of the replay.
            transcript.push_back(heldKeys(s.t.engine.input()));
        }
        played = endOf(s);
    }
    // Two battles in which nothing happened would also match, so the first must show a kill or a
    // tank away from the origin.
    ASSERT_GT(played.kills + (played.tank != glm::vec2(0.0f)), 0) << "the computer player did something";
    ScreenFixture s;
    startLevel(s, 3, 2);
    KeyFrame held{};
    for (const KeyFrame& want : transcript) {
        for (std::size_t k = 0; k < brainKeys.size(); ++k) {
            // Only changes are pushed: a key held for 30 frames gives one press and one release.
            if (want[k] != held[k]) {
                s.t.engine.input().pushKey(brainKeys[k], want[k]);
            }
        }
        held = want;
        s.t.frames(1);
    }
    const BattleEnd replayed = endOf(s);
    // Positions are compared exactly, so the same keys must give the same battle down to the last
    // bit.
    EXPECT_EQ(replayed.tank, played.tank);
    EXPECT_EQ(replayed.kills, played.kills);
    EXPECT_EQ(replayed.score, played.score);
    EXPECT_EQ(replayed.lives, played.lives);
}

TEST(AutoPlayer, WinsLevelOneAtEasy) {
    ScreenFixture s;
    startLevel(s, 1, 1);
    autoplay::AutoPlayer player({});
    // The cap of 18000 frames, five minutes at 60 a second, ends a battle that is never decided.
    for (int f = 0; f < 60 * 60 * 5 && !player.finished(); ++f) {
        player.frame(s.t.engine);
        s.t.frames(1);
    }
    // Reaching the cap without a result stops the test here, before result() is dereferenced.
    ASSERT_TRUE(player.result());
    EXPECT_EQ(player.result()->outcome, "win") << player.result()->line();
    EXPECT_EQ(player.result()->kills[0], 6);
}

} // namespace
