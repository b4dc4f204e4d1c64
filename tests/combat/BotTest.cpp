/*
 * Follows enemy tanks through their life: appearing, choosing a heading, seeing and firing at
 * targets, freezing, taking hits and dying. The fixture places tanks, walls and message probes,
 * time is advanced by frames or seconds, and results are read from the tank's public fields,
 * animator and sprite. A new tank is hidden for about a second, stands for half a second more and
 * then makes its first decision, so many waits are chosen to end just after one of these points.
 * Headings are random, so tests pin the tank or check what holds for every draw.
 */
#include "CombatFixture.h"

#include "combat/Heading.h"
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
        // A tank reaches 0.2 from its centre, so near faces at 0.22 leave it 0.02 of play on each
        // side. Adding half a tile keeps that gap for any tile size, and the walls are long enough
        // to close the corners.
        const float off = 0.22f + tile / 2.0f;
        wall("Rock", at + glm::vec2(-off, 0.0f), layers::rock, {tile, 1.0f});
        wall("Rock", at + glm::vec2(off, 0.0f), layers::rock, {tile, 1.0f});
        wall("Rock", at + glm::vec2(0.0f, -off), layers::rock, {1.0f, tile});
        wall("Rock", at + glm::vec2(0.0f, off), layers::rock, {1.0f, tile});
    }
};

TEST(BotDecision, NeverTheHeadingItFaces) {
    const char* headings[] = {"UP", "DOWN", "LEFT", "RIGHT"};
    // Rows follow headings and columns are the draws 1 to 3: facing LEFT with r = 2 gives DOWN.
    // Each row holds the three other headings once, so none is out of reach.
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
    // Both ends of each band are listed, such as 30 and 31 around the first step, so a limit moved
    // by one level fails.
    const std::pair<int, float> table[] = {{0, 6.0f},  {30, 6.0f}, {31, 4.5f}, {45, 4.5f}, {46, 3.5f},
                                           {60, 3.5f}, {61, 2.5f}, {95, 2.5f}, {96, 0.0f}};
    for (const auto& [level, percent] : table) {
        EXPECT_FLOAT_EQ(Bot::carrierThreshold(level), percent) << level;
    }
}

TEST_F(BotTest, ANewTankStandsHalfASecondThenTurnsUpLeftOrRight) {
    std::vector<Bot*> bots;
    for (int i = 0; i < 8; ++i) {
        // Types cycle 1 to 4 and tanks stand two units apart: i = 5 is type 2 at x = 2. The
        // spacing keeps neighbours from blocking each other in this short run.
        bots.push_back(&bot(1 + i % 4, {-8.0f + 2.0f * static_cast<float>(i), 0.0f}));
    }
    frames(1);
    for (Bot* b : bots) {
        EXPECT_FALSE(b->object().getComponent<platform::SpriteRenderer>()->visible())
            << "hidden in its flash";
        EXPECT_EQ(b->direction, "DOWN");
    }
    // Ends just before the 1.5 s mark, when the flash is over but the first decision is still due;
    // the 0.15 s further down crosses it.
    seconds(1.0 + 0.45);
    for (Bot* b : bots) {
        EXPECT_TRUE(b->object().getComponent<platform::SpriteRenderer>()->visible());
        EXPECT_TRUE(b->movingDicition.empty());
        EXPECT_NEAR(pos(*b).y, 0.0f, 1e-5f) << "still for 0.5 s after appearing";
    }
    seconds(0.15);
    std::set<std::string> seen;
    for (Bot* b : bots) {
        // DOWN cannot come up, because the tank appears facing down and a decision never returns
        // the heading faced.
        EXPECT_TRUE(b->movingDicition == "UP" || b->movingDicition == "LEFT" || b->movingDicition == "RIGHT")
            << b->movingDicition;
        // The length is the distance moved up or down, and the speed covers sideways movement, so
        // the sum is above zero whichever way the tank turned.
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
    // 120 frames are two seconds, room for about 20 checks at one every tenth of a second. A draw
    // never repeats the heading faced, so it shows up as a change of text.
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

// Each tank is sent down at a wall; without the wall it would go on down.
TEST_F(BotTest, ATankFacingAWallTurnsAwayFromIt) {
    std::vector<Bot*> bots;
    for (int i = 0; i < 6; ++i) {
        // Tanks are 2.4 apart and their walls 1.0 wide, which leaves gaps of 1.4 between walls, so
        // each tank has only its own wall below it.
        const glm::vec2 at{-6.0f + 2.4f * static_cast<float>(i), 0.0f};
        bots.push_back(&bot(1, at));
        wall("Brick", at + glm::vec2(0.0f, -0.45f), layers::brick, {1.0f, tile});
    }
    seconds(1.05);
    std::vector<float> lowest(bots.size(), 0.0f);
    for (Bot* b : bots) {
        // Set after the tanks have appeared but before their first own decision at about 1.5 s, so
        // this is the heading they start driving with.
        b->movingDicition = "DOWN";
    }
    for (int f = 0; f < 60; ++f) {
        frames(1);
        for (std::size_t i = 0; i < bots.size(); ++i) {
            // The lowest point is recorded on every frame because a tank that has turned away may
            // be higher again by the end.
            lowest[i] = std::min(lowest[i], pos(*bots[i]).y);
        }
    }
    for (std::size_t i = 0; i < bots.size(); ++i) {
        EXPECT_NE(bots[i]->movingDicition, "DOWN");
        EXPECT_LT(lowest[i], -0.1f) << "it drove down to the wall";
        EXPECT_GT(lowest[i], -0.45f + tile / 2.0f - 0.2f - 0.02f) << "and stopped there";
    }
}

struct SightCase {
    const char* name;
    const char* between; ///< tag of the tile between the tank and the player, or ""
    std::uint16_t layer;
    float wallAt; ///< y of the tile; the tank stands at 0 facing down, its front face at -0.2
    bool found;
};

class BotSightTest : public BotTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(BotSightTest, OnlyTheFirstColliderOnTheLineCounts) {
    const SightCase& c = GetParam();
    player({0.0f, -3.0f});
    Bot& b = bot(1, {0.0f, 0.0f});
    // An empty tag places no tile. In the cases at -0.2 - tile / 2 the tile's upper edge lies
    // exactly on the tank's front face, with no gap for the sight line to start in.
    if (*c.between) {
        wall(c.between, {0.0f, c.wallAt}, c.layer);
    }
    appear();
    b.clocked(); // frozen tanks keep looking, and stay where they are
    // Bumping a wall turns a tank away: turn it back to face the player.
    b.direction = "DOWN";
    // The heading is held both as text and as the transform's rotation, so both are set to keep
    // them in agreement.
    b.transform().setLocalRotation(heading::rotation("DOWN"));
    // Long enough for several sight checks at ten a second, and far shorter than the seven-second
    // freeze that holds the tank in place.
    seconds(0.6);
    ASSERT_EQ(b.direction, "DOWN");
    EXPECT_EQ(b.isFoundPlayer, c.found);
}

// A tank pressed against a one-tile wall has its fire point inside the tile: the wall still hides.
INSTANTIATE_TEST_SUITE_P(
    Sight, BotSightTest,
    ::testing::Values(SightCase{"open", "", 0, 0.0f, true},
                      SightCase{"brickHides", "Brick", layers::brick, -1.5f, false},
                      SightCase{"rockHides", "Rock", layers::rock, -1.5f, false},
                      SightCase{"waterDoesNot", "Water", layers::water, -1.5f, true},
                      SightCase{"brickAgainstTheTank", "Brick", layers::brick, -0.2f - tile / 2.0f, false},
                      SightCase{"brickAroundTheFirePoint", "Brick", layers::brick, -0.30f, false},
                      SightCase{"rockAgainstTheTank", "Rock", layers::rock, -0.2f - tile / 2.0f, false},
                      SightCase{"frameAgainstTheTank", "khung", layers::frame, -0.2f - tile / 2.0f, false}),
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
    // Ten sight shots and one timed shot make 11; one more is allowed for a shot that lands at the
    // edge of the window.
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
    // 2.6 + 4.3 = 6.9 s after the second freeze, already 9.9 s after the first. A freeze that did
    // not restart would have ended long before; the next 0.2 s passes the 7 s mark.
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
    // Replaces the tank's starting armour, so each single hit below moves the shown level down by
    // one.
    b.live = 4.0f; // four hits left, one at a time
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
    // A destroyed tank stays in the scene until the frame ends and can still receive messages.
    // Such a late hit raises the counter but must not run the death again, or there would be a
    // second DeadEffect below.
    b.object().sendMessage("GetShooted");
    EXPECT_EQ(b.die, 2) << "counted, but Die runs once";
    frames(1);
    EXPECT_EQ(countNamed("Bot_4"), 0);
    EXPECT_EQ(countNamed("DeadEffect"), 1);
}

// The armoured tank as the battle sends it (7 hit points, two per square shot): its look keeps its
// full armour until the hits take it below 4, then shows what is left.
TEST_F(BotTest, TheArmouredLookFollowsTheArmourLeft) {
    Bot& b = bot(4, {0.0f, 0.0f});
    seconds(1.1);
    // From 7, two hits at a time leave 5, 3 and 1. No look goes above 4, so 5 still shows
    // bot4_hp4.
    const std::pair<float, const char*> afterShot[] = {
        {5.0f, "bot4_hp4"}, {3.0f, "bot4_hp3"}, {1.0f, "bot4_hp1"}};
    for (const auto& [live, look] : afterShot) {
        b.object().sendMessage("GetShooted");
        b.object().sendMessage("GetShooted");
        frames(1);
        ASSERT_FLOAT_EQ(b.live, live);
        // rfind with position 0 can only match at the start, so this asks whether the state name
        // begins with the look and accepts whatever follows it.
        EXPECT_EQ(anim(b).currentStateName().rfind(look, 0), 0u)
            << "live " << live << " shows " << anim(b).currentStateName();
    }
}

TEST_F(BotTest, ACarrierBlinksUntilItsFirstHit) {
    // Stored before any tank is made, since the chance of carrying an item depends on the level.
    store().setInt(SaveKeys::levelPicked, 1);
    Bot* carrier = nullptr;
    // Tanks are added until one carries an item. At seven in ten, all ten missing has a chance of
    // 0.3 to the tenth power, about 6 in a million.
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
    // Exactly two green values over 30 frames mean the tint switches on and off: a fade would give
    // more, a steady colour one.
    EXPECT_EQ(greens.size(), 2u) << "white and tinted in turn";
    carrier->GetShooted();
    EXPECT_EQ(carrier->numberItem, 0);
    EXPECT_FALSE(carrier->isSpecialTank);
    // The hit may land while the tint is on, so it has to put the colour back to white as well as
    // end the blinking.
    EXPECT_EQ(carrier->object().getComponent<platform::SpriteRenderer>()->color(), platform::Color::white());
}

} // namespace
