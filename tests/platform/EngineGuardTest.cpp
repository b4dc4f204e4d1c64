// Engine misuse is loud, never silent: a scene load from inside a hook, an empty handle read through,
// a frame hook that calls the base.

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

/// Loads another scene from its per-frame call, then keeps using its own object.
class Loader final : public Component {
public:
    Loader(std::string next, std::string& seen) : next_(std::move(next)), seen_(seen) {}

private:
    void onFrame() override {
        if (next_.empty()) {
            return;
        }
        engine().loadSceneNow(std::exchange(next_, {}));
        seen_ = object().name() + " in " + scene().name();
    }
    std::string next_;
    std::string& seen_;
};

// From a bug report: loadSceneNow from an onFrame freed the scene under the running frame (a heap
// use-after-free under ASan). Outside debug builds it now loads at the end of the frame.
TEST(EngineGuard, LoadSceneNowFromAHookWaitsForTheEndOfTheFrame) {
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop at the assertion";
#endif
    testing_support::TestEngine t;
    Loader* loader = nullptr;
    std::string seen;
    t.engine.registerScene(
        "A", [&](Scene& s) { loader = &s.createObject("loader").addComponent<Loader>("B", seen); });
    t.engine.registerScene("B", [](Scene& s) { s.createObject("b"); });
    // A builder that loads at once must not rebuild the scene it is building either.
    t.engine.registerScene("C", [](Scene& s) {
        s.createObject("c");
        s.engine().loadSceneNow("B");
    });
    ASSERT_TRUE(t.engine.loadSceneNow("A"));
    Handle<Loader> handle(loader);
    t.frames(1);
    EXPECT_EQ(seen, "loader in A") << "the caller's object and scene live to the end of the frame";
    EXPECT_EQ(t.scene().name(), "B");
    EXPECT_FALSE(handle);
    EXPECT_TRUE(t.engine.log().contains("loadSceneNow(\"B\") called from inside a hook or a builder"));

    ASSERT_TRUE(t.engine.loadSceneNow("C"));
    EXPECT_NE(t.scene().find("c"), nullptr);
    t.frames(1);
    EXPECT_EQ(t.scene().name(), "B");
}

TEST(EngineGuardDeathTest, AnEmptyHandleReadThroughStopsWithAMessage) {
    Handle<Object> empty;
    EXPECT_DEATH((void)&*empty, "an empty handle of .*Object.* was dereferenced");
}

/// Overrides the frame hook; its code cannot call the base one, which would silence it.
class Counter final : public Component {
public:
    int frames = 0;
    template <class C> static constexpr bool canCallBaseFrame = requires(C& c) { c.Component::onFrame(); };
    template <class C> static constexpr bool canCallBaseStep = requires(C& c) {
        c.Component::onPhysicsStep();
    };

private:
    void onFrame() override { ++frames; }
};

// From a bug report: an onFrame override that also called Component::onFrame stopped being called
// without a word. Such a call no longer compiles.
TEST(EngineGuard, AFrameHookCannotCallTheBaseThatWouldSilenceIt) {
    EXPECT_FALSE(Counter::canCallBaseFrame<Counter>);
    EXPECT_FALSE(Counter::canCallBaseStep<Counter>);
    testing_support::TestEngine t;
    Counter& counter = t.scene().createObject("counter").addComponent<Counter>();
    t.frames(3);
    EXPECT_EQ(counter.frames, 3);
}

} // namespace
} // namespace platform
