/*
 * Checks the guide that a first play of level 1 or 2 shows. ListTutorial gathers its targets by
 * name, then wakes a pointer that bobs to the left of the first one, while a notice follows an
 * animator number. Pointer and notice exist from the start but inactive, so they are looked up
 * with inactive objects included. Most tests play a real level; the last builds a small scene by
 * hand to make the search fail.
 */
#include "ScreensFixture.h"

#include "battle/Brick.h"
#include "battle/Itiem.h"
#include "save/SaveKeys.h"
#include "screens/ListTutorial.h"
#include "screens/Tutorial.h"

#include "platform/Animator.h"

#include <algorithm>

namespace {

using testing_support::Screens;

/// Level `level` played with "level unlock" at `unlocked`.
Screens play(int level, int unlocked) {
    // Saved before the boot, because the guide compares it with the level: equal numbers mean a
    // first play.
    return Screens(level, [unlocked](SaveStore& st) { st.setInt(SaveKeys::levelUnlock, unlocked); });
}

platform::Object* pointer(Screens& s) {
    return s.scene().findIncludingInactive("TutorialPointer");
}

int noticeInt(Screens& s) {
    platform::Object* notice = s.scene().findIncludingInactive("TutorialNotify");
    // -1 stands for a missing notice, which keeps it apart from 0, the value of a notice that is
    // present but not showing.
    return notice ? notice->getComponent<platform::Animator>()->getInteger("int") : -1;
}

TEST(Tutorial, AFirstPlayOfLevelOnePointsAtTheFirstNamedBrickAndShowsTheNoticeForTwoSeconds) {
    Screens s = play(1, 1);
    // A pass a frame: the walls are numbered from the player up and made from the top down.
    for (int i = 0; i < 20 && !pointer(s)->activeSelf(); ++i) {
        // The limit of 20 frames turns a guide that never starts into a failed check below instead
        // of an endless loop.
        s.frames(1);
    }
    s.frames(1); // the pointer's first tick places it, and its first frame bobs it one step
    ListTutorial& guide = *ListTutorial::instance;
    platform::Object* first = s.find("go_gank-1");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getComponent<Brick>(), nullptr) << "the named wall is a brick tile";
    ASSERT_FALSE(guide.listTt.empty());
    EXPECT_EQ(guide.listTt.front().get(), first);
    EXPECT_EQ(guide.count, 9) << "every named wall of the map, in order";
    for (int i = 0; i < guide.count; ++i) {
        // List positions start at 0 and names at 1, so position 0 must hold go_gank-1 and position
        // 8 go_gank-9.
        EXPECT_EQ(guide.listTt[static_cast<std::size_t>(i)]->name(), "go_gank-" + std::to_string(i + 1));
    }
    EXPECT_TRUE(pointer(s)->activeSelf());
    EXPECT_TRUE(s.find("TutorialNotify")->activeSelf());
    EXPECT_EQ(noticeInt(s), 1);
    const glm::vec2 at = pointer(s)->transform().position2();
    const glm::vec2 target = first->transform().position2();
    EXPECT_NEAR(at.y, target.y, 1e-5f);
    // One bob step is half a unit a second over 60 frames, about 0.0083, so the pointer is some
    // 0.4917 left of the target by now.
    EXPECT_NEAR(at.x, target.x - 0.5f + 0.5f / 60.0f, 1e-4f) << "it starts exactly half a unit left";
    EXPECT_TRUE(guide.start);

    // 1.8 s is 108 frames, still within the notice's two seconds; the 12 frames after it complete
    // 120 and must see it gone.
    s.seconds(1.8);
    EXPECT_EQ(noticeInt(s), 1);
    s.seconds(0.2);
    EXPECT_EQ(noticeInt(s), 0);
    EXPECT_EQ(guide.runningSequences(), 0u) << "no search goes on once the list is complete";
}

TEST(Tutorial, ThePointerBobsBetweenHalfAndThreeTenthsOfAUnitLeftOfItsTarget) {
    Screens s = play(1, 1);
    s.frames(10);
    const float tx = s.find("go_gank-1")->transform().position2().x;
    const float y = pointer(s)->transform().position2().y;
    // Each starts beyond the far end of the expected range, so the first sample replaces both.
    float nearest = 1.0f;
    float farthest = 0.0f;
    // A sweep of 0.2 units at half a unit a second takes 24 frames, so 240 frames hold about five
    // full swings there and back.
    for (int i = 0; i < 240; ++i) {
        s.frames(1);
        const glm::vec2 at = pointer(s)->transform().position2();
        nearest = std::min(nearest, tx - at.x);
        farthest = std::max(farthest, tx - at.x);
        EXPECT_EQ(at.y, y) << "only x moves";
    }
    const float step = 0.5f / 60.0f; // half a unit a second
    // The pointer moves in whole steps, so it may turn up to one step away from the exact limit.
    EXPECT_NEAR(nearest, 0.3f, step + 1e-4f);
    EXPECT_NEAR(farthest, 0.5f, step + 1e-4f);
}

TEST(Tutorial, ThePointerHidesOnceItsTargetIsGone) {
    Screens s = play(1, 1);
    s.frames(10);
    ASSERT_TRUE(pointer(s)->activeSelf());
    s.find("go_gank-1")->destroy();
    // Leaves time for the removal and for the pointer's next tick. The pointer hides instead of
    // moving on to go_gank-2.
    s.frames(2);
    EXPECT_FALSE(pointer(s)->activeSelf());
}

TEST(Tutorial, ReplayingAnOlderLevelShowsNoGuide) {
    struct Case {
        int level;
        int unlocked;
    };
    // The first two are replays of a level already passed. Level 3 is a first play but has no
    // guide, and 1 of 0 is a level that does not match the unlocked one.
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 3}, Case{1, 0}}) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.unlocked));
        Screens s = play(c.level, c.unlocked);
        s.seconds(1.0);
        EXPECT_FALSE(pointer(s)->activeSelf());
        EXPECT_FALSE(s.scene().findIncludingInactive("TutorialNotify")->activeSelf());
        // Also proves that the notice is there, since a missing one would give -1.
        EXPECT_EQ(noticeInt(s), 0);
        EXPECT_TRUE(ListTutorial::instance->listTt.empty());
    }
}

TEST(Tutorial, AFirstPlayOfLevelTwoPlacesTheItemAndPointsAtItRatherThanAtARock) {
    Screens s = play(2, 2);
    s.frames(12);
    ListTutorial& guide = *ListTutorial::instance;
    Itiem* item = s.scene().findObjectOfType<Itiem>();
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(guide.listTt.empty());
    EXPECT_EQ(guide.listTt.front().get(), &item->object());
    EXPECT_EQ(guide.count, 8) << "the rocks are collected after it";
    EXPECT_EQ(guide.listTt[1]->name(), "Rock_1");
    const glm::vec2 placed = item->transform().position2();
    // The parking place lies far out along x, so half its value is a line that divides parked from
    // placed.
    EXPECT_GT(placed.x, Itiem::parkedAt / 2.0f) << "the item is on the map";
    const float left = placed.x - pointer(s)->transform().position2().x;
    // A range instead of an exact distance, because the pointer may be anywhere in its swing after
    // 12 frames.
    EXPECT_GE(left, 0.3f - 1e-4f);
    EXPECT_LE(left, 0.5f + 1e-4f);
    EXPECT_TRUE(pointer(s)->activeSelf());

    // The item object lives on when taken, so the pointer cannot rely on its target being
    // destroyed; it has to notice the parking as well.
    item->DestroyAfterTime(); // taken: parked off the map again
    s.frames(2);
    EXPECT_FALSE(pointer(s)->activeSelf());
}

// A map whose walls carry no names (or not the first) never finds its guide: the search stops after
// one pass instead of running every frame, and no pointer points at nothing.
TEST(Tutorial, WallsWithoutTheExpectedNamesEndTheSearchAtOnce) {
    testing_support::TestEngine t;
    SaveStore store(t.engine.prefs());
    // Picked and unlocked are both 1, so this counts as a first play and the search really starts.
    store.setInt(SaveKeys::levelPicked, 1);
    store.setInt(SaveKeys::levelUnlock, 1);
    // The second and third names are present but not the first. The list must stay empty and not
    // begin at go_gank-2.
    for (const char* name : {"Brick", "go_gank-2", "go_gank-3"}) {
        t.scene().createObject(name).addComponent<Brick>();
    }
    platform::Object& arrow = t.scene().createObject("TutorialPointer");
    arrow.addComponent<Tutorial>();
    // Inactive before any frame runs, so only the guide could switch it on.
    arrow.setActive(false);
    auto& guide = t.scene().createObject("ListTutorial").addComponent<ListTutorial>();
    guide.tutorial = arrow.handle();
    t.frames(4);
    EXPECT_EQ(guide.count, 0);
    EXPECT_TRUE(guide.listTt.empty());
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_EQ(guide.runningSequences(), 0u);
    // Tells a search that ran and gave up from one that never began, which would leave the same
    // empty list.
    EXPECT_TRUE(t.engine.log().contains("Tutorial: this level has no named walls"));
}

} // namespace
