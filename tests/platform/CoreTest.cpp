/*
 * Runs small probe components in a TestEngine to pin down when the engine calls hooks, timers and
 * sequences, and how long objects and handles live. Probes write to journals or counters owned by
 * the test, which then steps frames and compares exact orders and counts. Anything a probe writes
 * to is declared before the engine where teardown may still use it. Frames from t.frames() last
 * 1/60 s, so six make 0.1 s, while physics steps are 0.02 s apart; many expected counts follow
 * from these two numbers.
 */
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

#include <functional>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;
using testing_support::TestEngine;

namespace {

/// Records every hook it receives, with its own label, into a shared journal.
class Recorder final : public Component {
public:
    // Holds the journal by reference, so the journal must outlive the component, including the
    // destroy hook at teardown.
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    int frames = 0;
    int steps = 0;

protected:
    void onCreate() override { note("create"); }
    void onFirstTick() override { note("first"); }
    // Only the first frame is noted, to keep the journals short enough to compare whole; the
    // counter goes on. Physics steps are treated the same way.
    void onFrame() override {
        ++frames;
        if (frames == 1) {
            note("frame");
        }
    }
    void onPhysicsStep() override {
        ++steps;
        if (steps == 1) {
            note("step");
        }
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& what) { journal_.push_back(label_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string label_;
};

/// A component whose timers count, to see what keeps them going.
class Ticker final : public Component {
public:
    int repeats = 0;
    int sequenceSteps = 0;
    int frames = 0;
    // The period is also the first delay, so the function first runs one period after the call,
    // not at once.
    void repeatFor(double period, std::function<void()> fn) { repeat("Tick", period, period, std::move(fn)); }
    // Starts a repeat and a sequence with the same period, so one test can compare how both react
    // to a state.
    void startAll(double period) {
        repeat("Tick", period, period, [this] { ++repeats; });
        startSequence(run(period));
    }

protected:
    void onFrame() override { ++frames; }

private:
    // Never returns, so it goes on until the engine stops it. The count rises after the wait,
    // which means zero until a full period has passed.
    Sequence run(double period) {
        for (;;) {
            co_await wait(period);
            ++sequenceSteps;
        }
    }
};

// Has no hooks of its own, for tests that need only the timers every component inherits.
class Empty final : public Component {};

/// Notes its label at every frame and physics-step call.
class CallLog final : public Component {
public:
    CallLog(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

protected:
    void onFrame() override { journal_.push_back(label_ + ":frame"); }
    void onPhysicsStep() override { journal_.push_back(label_ + ":step"); }

private:
    std::vector<std::string>& journal_;
    std::string label_;
};

} // namespace

TEST(EngineHooks, RunInOrderCreationFirstTickStepFrame) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    TestEngine t;
    t.scene().instantiate([&](Object& o) {
        o.setName("a");
        o.addComponent<Recorder>(journal, "a");
        // The template's fields are set before any hook runs.
        EXPECT_TRUE(journal.empty());
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
    t.engine.frame(0.02f); // one physics step due
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:step", "a:frame"}));
    t.scene().find("a")->destroy();
    EXPECT_EQ(journal.size(), 5u) << "destroy waits for the end of the frame";
    t.frames(1);
    // Only the last entry is checked, so other hooks may be noted before it.
    EXPECT_EQ(journal.back(), "a:destroy");
}

// A component joins the hook calls at its first tick, which may come long after others added later.
TEST(EngineHooks, RunInTheOrderComponentsWereAddedWhateverTheOrderOfTheirFirstTicks) {
    std::vector<std::string> journal;
    TestEngine t;
    // Added in the order a, b, c, but b ticks first, then c, then a. Only the first of these
    // orders may decide the calls.
    Object& hidden = t.scene().createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<CallLog>(journal, "a");
    t.scene().createObject("shown").addComponent<CallLog>(journal, "b");
    auto& off = t.scene().createObject("off").addComponent<CallLog>(journal, "c");
    off.setEnabled(false);
    t.engine.frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:step", "b:frame"}));
    off.setEnabled(true);
    // Gives c its first tick while a is still hidden, so the two join in separate frames.
    t.engine.frame(0.02f);
    hidden.setActive(true);
    // Leaves only the next frame, in which all three take part, to be compared.
    journal.clear();
    t.engine.frame(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:step", "b:step", "c:step", "a:frame", "b:frame", "c:frame"}));
}

TEST(EngineHooks, PhysicsStepsFollowScaledTimeAtFixedRate) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    TestEngine t;
    auto& r = t.scene().createObject("a").addComponent<Recorder>(journal, "a");
    t.engine.frame(1.0f); // clamped to 1/3 s
    EXPECT_NEAR(t.engine.time().deltaTime(), 1.0f / 3.0f, 1e-6);
    // 1/3 s holds sixteen steps of 0.02 s, which make 0.32; a seventeenth would need 0.34.
    EXPECT_EQ(r.steps, 16);
    t.engine.time().setTimeScale(0.0f);
    t.frames(30);
    EXPECT_EQ(r.steps, 16) << "no physics steps at time scale 0";
    EXPECT_EQ(r.frames, 31) << "per-frame calls still run at time scale 0";
    EXPECT_EQ(t.engine.time().deltaTime(), 0.0f);
}

TEST(EngineTimers, DisabledComponentKeepsTimersDeactivatedObjectStopsThem) {
    TestEngine t;
    auto& disabled = t.scene().createObject("disabled").addComponent<Ticker>();
    auto& deactivated = t.scene().createObject("deactivated").addComponent<Ticker>();
    disabled.startAll(0.1);
    deactivated.startAll(0.1);
    disabled.setEnabled(false);
    deactivated.object().setActive(false);
    // About 1.02 s, or ten periods of 0.1. Asking for nine leaves room for waits that end on a
    // frame a little late.
    t.frames(61);
    EXPECT_EQ(disabled.frames, 0);
    EXPECT_GE(disabled.repeats, 9);
    EXPECT_GE(disabled.sequenceSteps, 9);
    EXPECT_EQ(deactivated.repeats, 0);
    EXPECT_EQ(deactivated.sequenceSteps, 0);
    // Deactivating ends a sequence rather than pausing it, so none is left to resume.
    EXPECT_EQ(deactivated.runningSequences(), 0u);
}

// The counts live outside the component, so they can still be read once it is gone: a timer that
// outlived its object would go on counting (and touch freed memory).
TEST(EngineTimers, DestroyedObjectStopsItsTimers) {
    TestEngine t;
    auto& ticker = t.scene().createObject("t").addComponent<Ticker>();
    int repeats = 0;
    int steps = 0;
    ticker.repeatFor(0.1, [&repeats] { ++repeats; });
    // The lambda is kept in a variable because a coroutine reads captures through the lambda
    // object, which must still exist at each resume.
    auto loop = [&steps]() -> Sequence {
        for (;;) {
            co_await wait(0.1);
            ++steps;
        }
    };
    ticker.startSequence(loop());
    Handle<Ticker> h(&ticker);
    // Seven frames are about 0.117 s: past the first period of 0.1 and well short of the second.
    t.frames(7);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(steps, 1);
    ticker.object().destroy();
    t.frames(60);
    EXPECT_FALSE(h);
    EXPECT_EQ(repeats, 1) << "no repeat after the destroy";
    EXPECT_EQ(steps, 1) << "no sequence step after the destroy";
}

TEST(EngineTimers, TimeScaleZeroHoldsScaledWaitsAndRepeatsButNotZeroWaits) {
    TestEngine t;
    auto& ticker = t.scene().createObject("t").addComponent<Ticker>();
    int zeroWaits = 0;
    auto zeroLoop = [&]() -> Sequence {
        for (;;) {
            co_await wait(0.0);
            ++zeroWaits;
        }
    };
    ticker.startAll(0.5);
    ticker.startSequence(zeroLoop());
    // Set after the timers were started, so waits already under way must hold as well.
    t.engine.time().setTimeScale(0.0f);
    t.frames(120);
    EXPECT_EQ(ticker.repeats, 0);
    EXPECT_EQ(ticker.sequenceSteps, 0);
    EXPECT_EQ(zeroWaits, 120) << "a wait of 0 resumes on the next frame, paused or not";
    t.engine.time().setTimeScale(1.0f);
    // About 0.52 s, just over one period. Had the paused frames counted, there would be more than
    // one call.
    t.frames(31);
    EXPECT_EQ(ticker.repeats, 1);
    EXPECT_EQ(ticker.sequenceSteps, 1);
}

TEST(EngineTimers, RepeatFirstDelayThenPeriodAndCancelAll) {
    TestEngine t;
    auto& c = t.scene().createObject("c").addComponent<Empty>();
    std::vector<double> calls;
    // Due at 0.1, 0.6 and 1.1. Five frames fall short of the first, the sixth reaches it, and 66
    // frames in all reach the third.
    c.repeat("GenBot", 0.1, 0.5, [&] { calls.push_back(t.engine.time().time()); });
    t.frames(5);
    EXPECT_TRUE(calls.empty());
    t.frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.1, 1e-4);
    t.frames(60);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(c.isRepeating("GenBot"));
    // Takes no name and ends the component's repeats together; the 60 frames after it would
    // otherwise bring two more calls.
    c.cancelRepeats();
    EXPECT_FALSE(c.isRepeating("GenBot"));
    t.frames(60);
    EXPECT_EQ(calls.size(), 3u);
}

// Calls are walked only once the earliest is due: a sooner call added behind a later one, or from
// inside a call, must still run on time.
TEST(EngineTimers, ASoonerCallAddedLaterOrFromACallRunsOnTime) {
    TestEngine t;
    auto& c = t.scene().createObject("c").addComponent<Empty>();
    std::vector<std::pair<std::string, double>> calls;
    const auto note = [&](const char* name) { calls.emplace_back(name, t.engine.time().time()); };
    c.invokeLater("late", 2.0, [&] { note("late"); });
    t.frames(6); // 0.1 s: the late call's time is known as the earliest
    // Added at 0.1 with a delay of 0.2, so due at 0.3. From there the chained call is due at 0.6,
    // both ahead of the late one at 2.0. The tolerance of 0.02 is a little more than a frame.
    c.invokeLater("soon", 0.2, [&] {
        note("soon");
        // Adds to the calls while they are being walked, so the walk must cope with a list that
        // changes under it.
        c.invokeLater("chained", 0.3, [&] { note("chained"); });
    });
    t.frames(150);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, "soon");
    EXPECT_NEAR(calls[0].second, 0.3, 0.02);
    EXPECT_EQ(calls[1].first, "chained");
    EXPECT_NEAR(calls[1].second, 0.6, 0.02);
    EXPECT_EQ(calls[2].first, "late");
    EXPECT_NEAR(calls[2].second, 2.0, 0.02);
}

TEST(EngineTimers, SequenceRunsAtOnceUpToItsFirstWaitAndMayStopItself) {
    TestEngine t;
    auto& c = t.scene().createObject("c").addComponent<Empty>();
    int steps = 0;
    // The first step runs inside startSequence and the second on the next frame. stopSequences()
    // returns into the running body, which goes on to its next co_await and is never resumed, so
    // the third step is not reached.
    auto selfStopping = [&]() -> Sequence {
        ++steps;
        co_await nextFrame();
        ++steps;
        c.stopSequences();
        co_await nextFrame();
        ++steps;
    };
    c.startSequence(selfStopping());
    EXPECT_EQ(steps, 1);
    t.frames(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(c.runningSequences(), 0u);
}

TEST(EngineObjects, HandlesReadEmptyAfterDestroyAndSceneLoad) {
    TestEngine t;
    // The keeper is marked to survive a load and the plain object is not, so one load shows both
    // outcomes.
    t.engine.registerScene("A", [](Scene& s) {
        s.createObject("keeper").markSurviveLoads();
        s.createObject("plain").addComponent<Empty>();
    });
    t.engine.registerScene("B", [](Scene& s) { s.createObject("b"); });
    ASSERT_TRUE(t.engine.loadSceneNow("A"));
    Handle<Object> keeper(t.scene().find("keeper"));
    Handle<Empty> plain(t.scene().find("plain")->getComponent<Empty>());
    // The child carries no mark of its own; its parent alone decides that it stays.
    Handle<Object> child(&t.scene().createObject("child", t.scene().find("keeper")));
    ASSERT_TRUE(plain);
    t.engine.loadScene("B");
    EXPECT_TRUE(plain) << "a load happens at the end of the frame";
    t.frames(1);
    EXPECT_EQ(t.scene().name(), "B");
    EXPECT_FALSE(plain);
    EXPECT_TRUE(plain == nullptr);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child) << "children go with a surviving parent";
    EXPECT_NE(t.scene().find("b"), nullptr);
    // Acts at once, without waiting for the end of a frame, and takes the child along, so both
    // handles read empty on the next lines.
    keeper->destroyNow();
    EXPECT_FALSE(keeper);
    EXPECT_FALSE(child);
    EXPECT_EQ(t.scene().find("keeper"), nullptr);
}

TEST(EngineObjects, FindByTypeNameTagInCreationOrderAndMessages) {
    TestEngine t;
    int shotA = 0, shotB = 0;
    struct Target final : Component {
        int* counter;
        explicit Target(int* c) : counter(c) {
            // Registered in the constructor, so messages are answered as soon as the component is
            // added, before a frame has run.
            handleMessage("GetShooted", [this] { ++*counter; });
        }
    };
    Object& a = t.scene().createObject("tank");
    a.setTag("Bot");
    a.addComponent<Target>(&shotA);
    a.addComponent<Target>(&shotB);
    // Shares its name with the first tank: find() must return the one created first, and a message
    // sent to that one must not reach this.
    Object& b = t.scene().createObject("tank");
    b.setTag("Bot");
    b.addComponent<Target>(&shotA);
    EXPECT_EQ(t.scene().findObjectOfType<Target>()->counter, &shotA);
    EXPECT_EQ(&t.scene().findObjectOfType<Target>()->object(), &a);
    EXPECT_EQ(t.scene().findObjectsOfType<Target>().size(), 3u);
    EXPECT_EQ(t.scene().findWithTag("Bot").size(), 2u);
    EXPECT_EQ(t.scene().find("tank"), &a);
    EXPECT_TRUE(a.sendMessage("GetShooted"));
    EXPECT_EQ(shotA, 1);
    EXPECT_EQ(shotB, 1) << "every component that handles the name runs it";
    EXPECT_FALSE(a.sendMessage("Explore"));
    // Takes effect in searches at once, with no frame between. The two components on the first
    // tank are what is left.
    b.setActive(false);
    EXPECT_EQ(t.scene().findWithTag("Bot").size(), 1u);
    EXPECT_EQ(t.scene().findObjectsOfType<Target>().size(), 2u);
}

TEST(EngineObjects, FindByFinalTypeKeepsObjectOrderAsComponentsComeAndGo) {
    // A final class is listed from its first search on: later additions, destructions and a
    // component added to an older object must still come out in the objects' order.
    TestEngine t;
    struct Mark final : Component {
        int id;
        explicit Mark(int i) : id(i) {}
    };
    const auto ids = [&] {
        std::vector<int> out;
        for (const Mark* m : t.scene().findObjectsOfType<Mark>()) {
            out.push_back(m->id);
        }
        return out;
    };
    Object& first = t.scene().createObject("first");
    first.addComponent<Mark>(1);
    Object& second = t.scene().createObject("second");
    second.addComponent<Mark>(3);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    // Belongs between 1 and 3, because its object is older than the second one. A list that only
    // appended would give 1, 3, 2.
    first.addComponent<Mark>(2);
    Object& third = t.scene().createObject("third");
    third.addComponent<Mark>(4);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4}));
    second.destroy();
    // Carries out the pending destroy without running a frame.
    t.scene().flushDestroys();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4}));
    third.setActive(false);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
    t.engine.registerScene("Empty", [](Scene&) {});
    ASSERT_TRUE(t.engine.loadSceneNow("Empty"));
    EXPECT_TRUE(ids().empty()) << "a scene load leaves nothing listed";
}

TEST(EngineObjects, InactiveObjectWaitsForItsCreationUntilShown) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    TestEngine t;
    Object& o = t.scene().instantiate([&](Object& obj) {
        obj.setActive(false);
        obj.addComponent<Recorder>(journal, "p");
    });
    t.frames(2);
    EXPECT_TRUE(journal.empty());
    o.setActive(true);
    t.frames(1);
    // Guards the iterators below, which reach three entries in. A physics step may or may not fall
    // between the first tick and the frame call, so only the start and the end of the journal are
    // compared.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"p:create", "p:enable", "p:first"}));
    EXPECT_EQ(journal.back(), "p:frame");
    o.setActive(false);
    // Checked with no frame in between: the disable hook runs inside setActive itself.
    EXPECT_EQ(journal.back(), "p:disable");
}

TEST(EngineObjects, ObjectsMadeDuringAFrameGetTheirFirstTickBeforeTheirFirstFrameCall) {
    std::vector<std::string> journal; // outlives the engine, whose teardown still writes to it
    TestEngine t;
    struct Spawner final : Component {
        std::vector<std::string>* journal;
        bool done = false;
        void onFrame() override {
            // Spawns once only, so the second frame adds no object to the journal.
            if (!done) {
                done = true;
                scene().createObject("late").addComponent<Recorder>(*journal, "late");
            }
        }
    };
    t.scene().createObject("s").addComponent<Spawner>().journal = &journal;
    t.frames(1);
    // Create and enable run during the spawning frame, but the first tick waits for the next, and
    // no frame call may come before it.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:enable"}));
    // One frame of 1/60 s is too short for a 0.02 s step; two make 0.033 s, so the step falls due
    // in this one.
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:create", "late:enable", "late:first", "late:step",
                                                 "late:frame"}));
}

// Keeps the first copy and makes later ones remove themselves. A Handle serves better than a plain
// pointer here: it reads empty once its object is gone, so a new copy can take the place.
struct Single final : Component {
    static inline Handle<Single> instance;
    void onCreate() override {
        if (instance) {
            // Destroys the object from within its own creation hook, so the method has to return
            // without touching the component again.
            object().destroyNow();
            return;
        }
        instance = Handle<Single>(this);
        object().markSurviveLoads();
    }
};

TEST(EngineObjects, SecondCopyCanRemoveItselfAtCreation) {
    TestEngine t;
    // The handle is static and shared by the whole program, so it is cleared before and after the
    // test to keep runs independent.
    Single::instance.reset();
    t.scene().createObject("first").addComponent<Single>();
    t.scene().createObject("second").addComponent<Single>();
    t.frames(1);
    EXPECT_EQ(&Single::instance->object(), t.scene().find("first"));
    EXPECT_EQ(t.scene().find("second"), nullptr);
    Single::instance.reset();
}

TEST(EngineTransforms, ChildFollowsParentAndWorldWritesKeepParent) {
    TestEngine t;
    Object& tank = t.scene().createObject("tank");
    Object& point = t.scene().createObject("firePoint", &tank);
    // Lies 0.3 along the parent's own up axis, so its world position shows which way the parent
    // faces.
    point.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    struct Case {
        glm::vec3 euler;
        glm::vec2 expected;
    };
    // "UP", "DOWN", "LEFT", "RIGHT" turn a point ahead of an up-facing tank to its heading.
    const Case cases[] = {{{0, 0, 0}, {0, 0.3f}},
                          {{180, 0, 0}, {0, -0.3f}},
                          {{180, 0, 90}, {-0.3f, 0}},
                          {{0, 0, -90}, {0.3f, 0}}};
    tank.transform().setLocalPosition({1.0f, 2.0f, 0.0f});
    for (const Case& c : cases) {
        // The z turn applies before the x turn. For {180, 0, 90}, z takes (0, 0.3) to (-0.3, 0)
        // and the half turn about x leaves it there; the other order would end at (0.3, 0).
        tank.transform().setLocalRotation(c.euler);
        const glm::vec2 p = point.transform().position2();
        // Added to the tank's own place: facing left, the point is at 1 - 0.3 = 0.7 across and 2
        // up.
        EXPECT_NEAR(p.x, 1.0f + c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, 2.0f + c.expected.y, 1e-5);
    }
    // The tank is still moved and turned from the last case, so the local position must be worked
    // back through both for the world position to read 5.
    point.transform().setPosition({5.0f, 5.0f, 0.0f});
    EXPECT_EQ(point.parent(), &tank);
    EXPECT_NEAR(point.transform().position().x, 5.0f, 1e-5);
}
