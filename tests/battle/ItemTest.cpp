#include "BattleFixture.h"

#include <gtest/gtest.h>

#include "combat/Shield.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <map>
#include <set>

namespace {

TEST(ItemTest, KindsFollowTheCodeTable) {
    const int kinds[12] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7};
    for (int code = 1; code <= 11; ++code) {
        EXPECT_EQ(Itiem::kindOf(code), kinds[code]) << code;
        const bool short8 = code == 1 || code == 2 || code == 9;
        EXPECT_FLOAT_EQ(Itiem::lifetimeOf(code), short8 ? 8.0f : 10.0f) << code;
    }
}

/// Places the item normally until it rolls `code`.
bool placeWithCode(BattleFixture& b, int code) {
    for (int i = 0; i < 500; ++i) {
        b.manager->GenGameItiem();
        if (b.item()->itimeCode == code) {
            return true;
        }
    }
    return false;
}

TEST(ItemTest, LifetimeEndsByCode) {
    struct Case {
        int code;
        double life;
    };
    for (const Case c : {Case{9, 8.0}, Case{4, 10.0}, Case{1, 8.0}, Case{11, 10.0}}) {
        BattleFixture b;
        b.startQuiet(3, {false, false, true});
        b.t.frames(1);
        ASSERT_TRUE(placeWithCode(b, c.code));
        const glm::vec2 placed = b.item()->transform().position2();
        EXPECT_LE(std::abs(placed.x), b.item()->range_x);
        EXPECT_LE(std::abs(placed.y), b.item()->range_y);
        b.seconds(c.life - 0.1);
        EXPECT_EQ(b.item()->transform().position2(), placed) << "code " << c.code;
        b.seconds(0.15);
        EXPECT_EQ(b.item()->transform().position2(), glm::vec2(Itiem::parkedAt)) << "code " << c.code;
        EXPECT_FALSE(b.item()->isAvaiable);
    }
}

// The guide's placement picks its kind by level and starts no lifetime; the normal placement
// draws every code alike. The chances are checked, not only which codes appear: over 3000 seeded
// draws each share lies within four standard deviations of its chance (a 1/2 turned 1/3 fails).
TEST(ItemTest, LevelDependentPlacement) {
    struct Case {
        int level;
        bool normal; ///< GenGameItiem instead of the guide's placement
        std::map<int, double> chances;
    };
    std::map<int, double> uniform;
    for (int code = 1; code <= 11; ++code) {
        uniform[code] = 1.0 / 11.0;
    }
    const std::vector<Case> cases = {{2, false, {{1, 1.0}}},
                                     {10, false, {{1, 1.0}}},
                                     {11, false, {{3, 0.5}, {9, 0.5}}},
                                     {12, false, {{3, 0.5}, {9, 0.5}}},
                                     {13, false, {{5, 0.5}, {10, 0.5}}},
                                     {14, false, uniform},
                                     {40, true, uniform}};
    constexpr int draws = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BattleFixture b;
        b.startQuiet(c.level, {false, false, true});
        b.t.frames(1);
        std::map<int, int> seen;
        for (int i = 0; i < draws; ++i) {
            if (c.normal) {
                b.manager->GenGameItiem();
            } else {
                b.manager->GenGameItiemLevel2();
            }
            seen[b.item()->itimeCode] += 1;
            EXPECT_FLOAT_EQ(b.item()->timeLive, Itiem::lifetimeOf(b.item()->itimeCode));
        }
        EXPECT_EQ(seen.size(), c.chances.size());
        for (const auto& [code, chance] : c.chances) {
            const double share = static_cast<double>(seen[code]) / draws;
            const double sigma = std::sqrt(chance * (1.0 - chance) / draws);
            EXPECT_NEAR(share, chance, 4.0 * sigma + 1e-9) << "code " << code;
        }
        if (c.normal) {
            continue;
        }
        EXPECT_FALSE(b.item()->isAvaiable);
        const glm::vec2 placed = b.item()->transform().position2();
        b.seconds(11.0);
        EXPECT_EQ(b.item()->transform().position2(), placed) << "stays until taken";
    }
}

// The item's lifetime and the shield's time count game time: a battle paused for 30 s with an item
// out and the shield up keeps both, and both run out on time once it resumes.
TEST(ItemTest, APauseHoldsTheItemsLifetimeAndTheShield) {
    BattleFixture b;
    b.writeLevel(3, {1, 0, 0, 0});
    GameManager& m = b.start(3, 2);
    b.seconds(1.5);                   // the player is in, with its 9-second shield
    ASSERT_TRUE(placeWithCode(b, 4)); // a 10-second item
    const glm::vec2 placed = b.item()->transform().position2();
    m.TurnPlayerShieldOn();
    b.seconds(5.0);
    m.PauseGame();
    b.seconds(30.0);
    m.UnPauseGame();
    EXPECT_EQ(b.item()->transform().position2(), placed) << "5 s of 10 gone";
    EXPECT_TRUE(b.player()->isShieldOn) << "5 s of 9 gone";
    EXPECT_EQ(b.t.scene().findObjectsOfType<Shield>().size(), 2u) << "both bubbles still up";
    b.seconds(4.5);
    EXPECT_EQ(b.item()->transform().position2(), placed);
    b.seconds(1.0);
    EXPECT_EQ(b.item()->transform().position2(), glm::vec2(Itiem::parkedAt)) << "gone after its 10 s";
    EXPECT_FALSE(b.player()->isShieldOn) << "and the shield after its 9";
}

/// Puts the item under the player's tank with the given code and lets the contact happen.
void takeItem(BattleFixture& b, int code) {
    Itiem* item = b.item();
    item->itimeCode = code;
    item->transform().setPosition2(b.player()->transform().position2());
    b.t.frames(3);
}

TEST(ItemTest, CoinItemSavesFiveCoinsAtOnceAndScoresNothing) {
    BattleFixture b;
    b.writeLevel(3, {2, 0, 0, 0});
    b.store().setInt(SaveKeys::coinUpgade, 70);
    GameManager& m = b.start(3, 2);
    b.seconds(1.2); // the tank has appeared
    takeItem(b, 11);
    EXPECT_EQ(m.coin, 75);
    EXPECT_EQ(b.store().getInt(SaveKeys::coinUpgade, 50), 75);
    EXPECT_EQ(m.playerPoint, 0);
    EXPECT_EQ(b.item()->transform().position2(), glm::vec2(Itiem::parkedAt));
    const std::vector<platform::Text*> labels = b.t.scene().findObjectsOfType<platform::Text>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const platform::Text* l) {
        return l->text() == "+5";
    })) << "the coin pop-up shows +5";
}

TEST(ItemTest, PowerUpsActAndScoreFiveHundred) {
    BattleFixture b;
    b.writeLevel(3, {2, 0, 0, 0});
    GameManager& m = b.start(3, 2);
    b.seconds(1.2);
    takeItem(b, 5); // extra life
    EXPECT_EQ(m.playerLive, 4);
    EXPECT_EQ(m.playerPoint, 500);
    takeItem(b, 7); // spade
    EXPECT_TRUE(b.base()->isRockBuilded);
    const int level = b.player()->tankLevel;
    takeItem(b, 2); // star
    EXPECT_EQ(b.player()->tankLevel, level + 1);
    EXPECT_EQ(m.playerPoint, 1500);
}

TEST(ItemTest, EnemyTanksDoNotTakeTheItem) {
    BattleFixture b;
    b.writeLevel(3, {2, 0, 0, 0});
    GameManager& m = b.start(3, 2);
    ASSERT_TRUE(b.until([&] { return m.number >= 1 && b.allAppeared(); }, 5.0));
    Itiem* item = b.item();
    item->itimeCode = 5;
    item->transform().setPosition2(b.bots().front()->transform().position2());
    b.t.frames(3);
    EXPECT_EQ(m.playerLive, 3);
    EXPECT_NE(item->transform().position2(), glm::vec2(Itiem::parkedAt));
}

// The grenade wins inside its action: the result keeps the score of the moment (no points for its
// kills), and the pick-up's 500 come after it.
TEST(ItemTest, AGrenadeThatWinsScoresNothingForItsKills) {
    BattleFixture b;
    b.writeLevel(40, {3, 0, 0, 0});
    GameManager& m = b.start(40, 2);
    ASSERT_TRUE(b.until([&] { return m.number == 3; }, 10.0));
    b.seconds(1.2);
    takeItem(b, 9);
    EXPECT_TRUE(m.isMissionSuccess);
    EXPECT_EQ(m.numOfBot_1_killed, 3);
    EXPECT_EQ(b.store().getInt(SaveKeys::score), 0);
    EXPECT_EQ(m.playerPoint, 500);
}

} // namespace
