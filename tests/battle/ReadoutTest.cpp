/*
 * Runs small scene components for a few frames in a test engine and reads back what they changed:
 * a level label, a panel that builds icons, and a spinner. Each test makes its own engine, and the
 * label test makes one per table row, so neither saved values nor objects carry over. Settings are
 * written to the save store or to public fields before the first frame. Results are then read from
 * texts, transforms and parents.
 */
#include "battle/BotShowNew.h"
#include "battle/MapManager.h"
#include "battle/Rotation.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <limits>

#include <optional>

namespace {

// The box holds three characters: a level outside what it can show is "?", never a number that
// runs off the screen.
TEST(ReadoutTest, LevelLabelShowsTheLevelPicked) {
    // A minus sign takes one of the three places: -7 needs two and is shown, while 1000 needs four
    // and becomes "?".
    const std::pair<std::optional<int>, const char*> table[] = {{37, "37"},
                                                                {std::nullopt, "0"},
                                                                {95, "95"},
                                                                {999, "999"},
                                                                {1000, "?"},
                                                                {-7, "-7"},
                                                                {std::numeric_limits<int>::min(), "?"},
                                                                {std::numeric_limits<int>::max(), "?"}};
    for (const auto& [picked, shown] : table) {
        testing_support::TestEngine t;
        // The nullopt row leaves the key unwritten, so its "0" comes from the absence of a save
        // and not from a stored 0.
        if (picked) {
            SaveStore(t.engine.prefs()).setInt(SaveKeys::levelPicked, *picked);
        }
        platform::Object& o = t.scene().createObject("Level");
        auto& label = o.addComponent<platform::Text>("?");
        o.addComponent<MapManager>();
        t.frames(1);
        EXPECT_EQ(label.text(), shown) << picked.value_or(0);
    }
}

// Ten icons in rows of four: four, four and two, each row d_y lower, hidden from the last.
TEST(ReadoutTest, IconPanelLaysOutRowsAndHidesFromTheEnd) {
    testing_support::TestEngine t;
    platform::Object& panel = t.scene().createObject("Icons");
    panel.transform().setPosition(glm::vec3(100.0f, 200.0f, 0.0f));
    auto& icons = panel.addComponent<BotShowNew>();
    icons.botIcon = [](platform::Object& o) { o.setName("icon"); };
    t.frames(1);
    icons.showBotsIcon(10);
    ASSERT_EQ(icons.bots.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 at = icons.bots[static_cast<std::size_t>(i)]->transform().position();
        // Icon 5 is in column 5 % 4 = 1 and row 5 / 4 = 1, so it belongs at x = 75, y = 250.
        EXPECT_FLOAT_EQ(at.x, 50.0f + 25.0f * static_cast<float>(i % 4)) << i;
        EXPECT_FLOAT_EQ(at.y, 270.0f - 20.0f * static_cast<float>(i / 4)) << i;
        EXPECT_EQ(icons.bots[static_cast<std::size_t>(i)]->parent(), &panel);
    }
    // The argument counts from the end, starting at 1: 1 hides bots[9] and 10 hides bots[0].
    // Hiding sets the scale to zero and keeps the entry, so the other indexes stay valid.
    icons.InvisibaleAIcon(1);
    icons.InvisibaleAIcon(10);
    icons.InvisibaleAIcon(11); // names no icon
    EXPECT_EQ(icons.bots[9]->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(icons.bots[0]->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(icons.bots[5]->transform().localScale(), glm::vec3(1.0f));
}

TEST(ReadoutTest, SpinnerTurnsClockwiseByTenTimesSpeedAFrame) {
    testing_support::TestEngine t;
    platform::Object& o = t.scene().createObject("Spinner");
    o.addComponent<Rotation>().speed = 0.5f;
    t.frames(3);
    // Each frame turns it by -10 * 0.5 = -5, so three frames give -15; negative z is clockwise.
    EXPECT_FLOAT_EQ(o.transform().localRotation().z, -15.0f);
}

} // namespace
