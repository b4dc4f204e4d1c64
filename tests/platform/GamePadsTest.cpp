#include "support/TestEngine.h"

#include "platform/GamePads.h"
#include "platform/Input.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

namespace {

// A controller plugged in while the game runs is opened, and closed again when it is pulled out
// (SDL's virtual controller stands in for a real one; its arrival and removal come as events).
TEST(GamePadsTest, APluggedControllerIsOpenedAndClosedWhenPulled) {
    testing_support::TestEngine t(platform::EngineConfig::Video::Offscreen);
    platform::Renderer* renderer = t.engine.renderer();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->pads(), nullptr);
    t.engine.run(1);
    EXPECT_EQ(renderer->pads()->count(), 0u);

    const int first = platform::GamePads::attachVirtual();
    const int second = platform::GamePads::attachVirtual();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    t.engine.run(1);
    EXPECT_EQ(renderer->pads()->count(), 2u);
    EXPECT_EQ(t.engine.input().padCount(), 2);

    ASSERT_TRUE(platform::GamePads::detachVirtual(first));
    t.engine.run(1);
    EXPECT_EQ(renderer->pads()->count(), 1u);
    EXPECT_EQ(t.engine.input().padCount(), 1);

    ASSERT_TRUE(platform::GamePads::detachVirtual(0));
    t.engine.run(1);
    EXPECT_EQ(renderer->pads()->count(), 0u);
    EXPECT_EQ(t.engine.input().padCount(), 0);
}

} // namespace
