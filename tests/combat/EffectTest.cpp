/*
 * Measures how long combat effects stay in the scene, and checks what some of them show or how
 * they move meanwhile. Each test puts one effect into an otherwise empty field, from a content
 * template or built by hand, and holds a handle that turns false once the object is gone. Times
 * are counted in frames and divided by the target frame rate; the usual margin of 0.04 s is a
 * little over two frames at 60 a second.
 */
#include "CombatFixture.h"

#include "combat/DestroyEffect.h"
#include "combat/DestroyPoint.h"
#include "combat/Point.h"
#include "combat/Shield.h"
#include "combat/exploreEffect.h"
#include "content/EffectTemplates.h"
#include "content/ShotTemplates.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Text.h"

using namespace combat_test;

namespace {

class EffectTest : public CombatFixture {
protected:
    /// Frames until the object is gone (at most `limit` seconds), in seconds.
    double lifetime(const platform::Handle<platform::Object>& o, double limit = 3.0) {
        const int fps = t.engine.time().targetFrameRate();
        // The frame runs before the handle is tested, so an object that goes in its first frame
        // reports 1 / fps, not zero.
        for (int i = 1; i <= static_cast<int>(limit * fps); ++i) {
            frames(1);
            if (!o) {
                return static_cast<double>(i) / fps;
            }
        }
        // Still there at the limit: a negative time fails the caller's range check.
        return -1.0;
    }
};

TEST_F(EffectTest, TheSpawnFlashGoesAsItsTankAppears) {
    const auto flash = scene().instantiate(content::spawnFlashTemplate()).handle();
    EXPECT_NEAR(lifetime(flash), 1.0, 0.04) << "one and a half plays of a 4-frame clip at 6 a second";
}

TEST_F(EffectTest, TheTankExplosionLastsHalfASecond) {
    const auto boom = scene().instantiate(content::tankExplosionTemplate()).handle();
    EXPECT_NEAR(lifetime(boom), 0.5, 0.04);
}

TEST_F(EffectTest, ABlastThatTouchesNothingGoesAfterOnePlay) {
    const auto blast = scene().instantiate(content::playerBlastTemplate()).handle();
    EXPECT_NEAR(lifetime(blast), 4.0 / 24.0, 0.04);
}

struct DestroyCase {
    int count;
    double life;
    float rise;
};

class DestroyEffectTest : public EffectTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyEffectTest, LifeAndRiseByCount) {
    const DestroyCase& c = GetParam();
    platform::Object& o = scene().createObject("Effect");
    o.transform().setPosition({1.0f, 2.0f, 0.0f});
    o.addComponent<DestroyEffect>().count = c.count;
    frames(1);
    glm::vec3 last = o.transform().position();
    const auto handle = o.handle();
    const int fps = t.engine.time().targetFrameRate();
    // Starts at one for the frame already run above.
    int lived = 1;
    while (handle && lived < 3 * fps) {
        // Copied before each frame, since a destroyed object has no position to read. The rise may
        // therefore lack the final frame's movement, which the 0.05 margin absorbs.
        last = handle->transform().position();
        frames(1);
        ++lived;
    }
    EXPECT_NEAR(static_cast<double>(lived) / fps, c.life, 0.04);
    EXPECT_NEAR(last.y - 2.0f, c.rise, 0.05f);
    EXPECT_FLOAT_EQ(last.x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Counts, DestroyEffectTest,
                         ::testing::Values(DestroyCase{0, 0.5, 0.0f}, DestroyCase{1, 1.0, 0.0f},
                                           DestroyCase{2, 1.0, 1.0f}));

TEST_F(EffectTest, AnExploreEffectWithNoPlaysGoesInItsFirstFrame) {
    platform::Object& o = scene().createObject("Boom");
    o.addComponent<platform::SpriteRenderer>("blast_0");
    platform::AnimatorController c;
    // One play would take 2 / 10 = 0.2 s, so going within one frame shows that the clip does not
    // keep the object alive.
    c.states.push_back({"blast", {{"blast_0", "blast_1"}, 10.0f, true}});
    o.addComponent<platform::Animator>(std::move(c));
    o.addComponent<exploreEffect>().timeLive = 0.0f;
    const auto handle = o.handle();
    frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(EffectTest, APointPopUpShowsOneHundredWhateverItsCreatorWrote) {
    platform::Object& o = scene().createObject("Popup");
    auto& text = o.addComponent<platform::Text>("250");
    auto& point = o.addComponent<Point>();
    point.textNum = platform::handleOf(text);
    point.timeLive = 0.7f;
    frames(1);
    EXPECT_EQ(text.text(), "100");
    // One frame of the 0.7 s has already run, so the count comes out about a frame short, within
    // the margin.
    EXPECT_NEAR(lifetime(o.handle()), 0.7, 0.04);
}

TEST_F(EffectTest, ScorePopUpsKeepTheirNumberGrowAndGo) {
    platform::Object& o = scene().instantiate(content::scorePopupTemplate());
    // Set before the first frame, so an overwrite like the one in the test above would show.
    o.getComponent<platform::Text>()->setText("300");
    frames(1);
    EXPECT_EQ(o.getComponent<platform::Text>()->text(), "300");
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.5f));
    EXPECT_NEAR(lifetime(o.handle()), 1.0, 0.04);
}

TEST_F(EffectTest, TheShieldBubbleCountsItsOwnLife) {
    platform::Object& o = scene().instantiate(content::shieldTemplate());
    o.getComponent<Shield>()->createShield(2.0f);
    EXPECT_NEAR(lifetime(o.handle()), 2.0, 0.04);
}

} // namespace
