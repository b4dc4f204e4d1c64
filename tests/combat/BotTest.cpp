#include "CombatFixture.h"

#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"

#include <set>

using namespace combat_test;

namespace {

class BotTest : public CombatFixture {
protected:
    glm::vec2 pos(const Bot& b) const { return b.transform().position2(); }
    const platform::Animator& anim(const Bot& b) const {
        return *b.object().getComponent<platform::Animator>();
    }
    /// Rock walls (its own shots cannot open them) round a box a little wider than a tank.
    void boxIn(glm::vec2 at) {
        const float off = 0.22f + tile / 2.0f;
        wall("Rock", at + glm::vec2(-off, 0.0f), layers::rock, {tile, 1.0f});
        wall("Rock", at + glm::vec2(off, 0.0f), layers::rock, {tile, 1.0f});
        wall("Rock", at + glm::vec2(0.0f, -off), layers::rock, {1.0f, tile});
        wall("Rock", at + glm::vec2(0.0f, off), layers::rock, {1.0f, tile});
    }
};

TEST(BotDecision, NeverTheHeadingItFaces) {
    const char* headings[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    const char* expected[4][3] = {
        {"DOWN", "LEFT", "RIGHT"}, {"UP", "RIGHT", "LEFT"}, {"RIGHT", "DOWN", "UP"}, {"LEFT", "UP", "DOWN"}};
    for (int h = 0; h < 4; ++h) {
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(Bot::decision(headings[h], r), expected[h][r - 1]) << headings[h] << " r=" << r;
            EXPECT_NE(Bot::decision(headings[h], r), headings[h]);
        }
    }
}

TEST(BotCarrier, ThresholdByLevel) {
    const std::pair<int, float> table[] = {{0, 6.0f},  {30, 6.0f}, {31, 4.5f}, {45, 4.5f}, {46, 3.5f},
                                           {60, 3.5f}, {61, 2.5f}, {95, 2.5f}, {96, 0.0f}};
    for (const auto& [level, percent] : table) {
        EXPECT_FLOAT_EQ(Bot::carrierThreshold(level), percent) << level;
    }
}

TEST_F(BotTest, ANewTankStandsHalfASecondThenTurnsUpLeftOrRight) {
    std::vector<Bot*> bots;
    for (int i = 0; i < 8; ++i) {
        bots.push_back(&bot(1 + i % 4, {-8.0f + 2.0f * static_cast<float>(i), 0.0f}));
    }
    frames(1);
    for (Bot* b : bots) {
        EXPECT_FALSE(b->object().getComponent<platform::SpriteRenderer>()->visible())
            << "hidden in its flash";
        EXPECT_EQ(b->direction, "DOWN");
    }
    seconds(1.0 + 0.45);
    for (Bot* b : bots) {
        EXPECT_TRUE(b->object().getComponent<platform::SpriteRenderer>()->visible());
        EXPECT_TRUE(b->movingDicition.empty());
        EXPECT_NEAR(pos(*b).y, 0.0f, 1e-5f) << "still for 0.5 s after appearing";
    }
    seconds(0.15);
    std::set<std::string> seen;
    for (Bot* b : bots) {
        EXPECT_TRUE(b->movingDicition == "UP" || b->movingDicition == "LEFT" || b->movingDicition == "RIGHT")
            << b->movingDicition;
        EXPECT_GT(glm::length(pos(*b) - glm::vec2(pos(*b).x, 0.0f)) + std::abs(b->velocityTank.x), 0.0f);
        seen.insert(b->movingDicition);
    }
    EXPECT_GT(seen.size(), 1u) << "the draw is random";
}

TEST_F(BotTest, ATankAgainstAWallRedrawsEveryTenthOfASecond) {
    Bot& b = bot(1, {0.0f, 0.0f});
    boxIn({0.0f, 0.0f});
    seconds(1.6);
    int redraws = 0;
    std::string last = b.movingDicition;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (b.movingDicition != last) {
            ++redraws;
            last = b.movingDicition;
        }
    }
    EXPECT_GE(redraws, 15) << "about one draw per progress check";
    EXPECT_LE(glm::length(pos(b)), 0.05f) << "walled in";
}

TEST_F(BotTest, ATankFacingAWallTurnsAwayFromIt) {
    std::vector<Bot*> bots;
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 at{-6.0f + 2.4f * static_cast<float>(i), 0.0f};
        bots.push_back(&bot(1, at));
        wall("Brick", at + glm::vec2(0.0f, -0.33f), layers::brick, {1.0f, tile});
    }
    seconds(1.55);
    for (Bot* b : bots) {
        EXPECT_NE(b->movingDicition, "DOWN");
    }
}

struct SightCase {
    const char* name;
    const char* between; ///< tag of the tile between the tank and the player, or ""
    std::uint16_t layer;
    bool found;
};

class BotSightTest : public BotTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(BotSightTest, OnlyTheFirstColliderOnTheLineCounts) {
    const SightCase& c = GetParam();
    player({0.0f, -3.0f});
    Bot& b = bot(1, {0.0f, 0.0f});
    if (*c.between) {
        wall(c.between, {0.0f, -1.5f}, c.layer);
    }
    appear();
    b.clocked(); // frozen tanks keep looking, and stay facing down
    seconds(0.6);
    EXPECT_EQ(b.isFoundPlayer, c.found);
}

INSTANTIATE_TEST_SUITE_P(Sight, BotSightTest,
                         ::testing::Values(SightCase{"open", "", 0, true},
                                           SightCase{"brickHides", "Brick", layers::brick, false},
                                           SightCase{"rockHides", "Rock", layers::rock, false},
                                           SightCase{"waterDoesNot", "Water", layers::water, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotTest, TheBaseInSightMeansFireEveryTenthOfASecond) {
    MessageProbe& base = probe("MainHouse", "Explore", {0.0f, -1.5f}, layers::base, {0.5f, 0.5f});
    Bot& b = bot(1, {0.0f, 0.0f});
    seconds(1.05);
    b.cancelRepeat("CheckMoving"); // no decision: the tank keeps facing the base
    seconds(0.7);
    const int before = base.received;
    EXPECT_GE(before, 1);
    seconds(1.0);
    EXPECT_GE(base.received - before, 10) << "ten a second from the sight checks, and the timed shot";
    EXPECT_LE(base.received - before, 12);
    b.clocked();
    seconds(0.3); // shots in flight land
    const int frozenAt = base.received;
    seconds(2.0);
    EXPECT_EQ(base.received, frozenAt) << "a frozen tank never fires, even at the base";
}

TEST_F(BotTest, FreezeLastsSevenSecondsFromTheLastOne) {
    Bot& b = bot(2, {0.0f, 0.0f});
    seconds(1.7);
    b.clocked();
    seconds(3.0);
    b.clocked();
    const glm::vec2 at = pos(b);
    seconds(2.6);
    EXPECT_EQ(countNamed("BotBullet"), 0) << "no shots while frozen";
    seconds(4.3);
    EXPECT_TRUE(b.isClock);
    EXPECT_EQ(pos(b), at);
    seconds(0.2);
    EXPECT_FALSE(b.isClock);
    seconds(0.3);
    EXPECT_NE(pos(b), at) << "moves again";
}

TEST_F(BotTest, ArmourFourShowsThreeTwoOneThenGoes) {
    Bot& b = bot(4, {0.0f, 0.0f});
    seconds(1.1);
    EXPECT_TRUE(anim(b).getBool("isSpecial")) << "the armoured look until its first hit";
    for (int level : {3, 2, 1}) {
        b.object().sendMessage("GetShooted");
        EXPECT_EQ(b.tankLevel, level);
        EXPECT_EQ(anim(b).getInteger("tankLevel"), level);
        EXPECT_FALSE(anim(b).getBool("isSpecial"));
        EXPECT_FALSE(b.object().isPendingDestroy());
    }
    b.object().sendMessage("GetShooted");
    EXPECT_TRUE(b.object().isPendingDestroy());
    EXPECT_EQ(b.die, 1);
    b.object().sendMessage("GetShooted");
    EXPECT_EQ(b.die, 2) << "counted, but Die runs once";
    frames(1);
    EXPECT_EQ(countNamed("Bot_4"), 0);
    EXPECT_EQ(countNamed("DeadEffect"), 1);
}

TEST_F(BotTest, ACarrierBlinksUntilItsFirstHit) {
    store().setInt(SaveKeys::levelPicked, 1);
    Bot* carrier = nullptr;
    for (int i = 0; i < 10 && !carrier; ++i) {
        Bot& b = bot(1, {-8.0f + 1.5f * static_cast<float>(i), 5.0f});
        frames(1);
        carrier = b.numberItem == 1 ? &b : nullptr;
    }
    ASSERT_NE(carrier, nullptr) << "seven in ten carry an item at level 1";
    EXPECT_EQ(carrier->numOfSteps, 3) << "a plain carrier is a quick one";
    seconds(1.2);
    std::set<float> greens;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        greens.insert(carrier->object().getComponent<platform::SpriteRenderer>()->color().g);
    }
    EXPECT_EQ(greens.size(), 2u) << "white and tinted in turn";
    carrier->GetShooted();
    EXPECT_EQ(carrier->numberItem, 0);
    EXPECT_FALSE(carrier->isSpecialTank);
    EXPECT_EQ(carrier->object().getComponent<platform::SpriteRenderer>()->color(), platform::Color::white());
}

} // namespace
