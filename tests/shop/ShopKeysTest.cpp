/*
 * Drives the real level pick scene from the keyboard and checks that one Escape closes just the
 * innermost open layer. The helper struct builds the scene and opens the upgrade panel, and its
 * methods run frames after each input so that the scene can react.
 */
#include "support/TestEngine.h"

#include "content/LevelPickScene.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The shop on the level pick driven from a keyboard: Escape leaves the innermost page or panel first.
struct LevelPickShop {
    testing_support::TestEngine t;

    LevelPickShop() {
        SaveStore(t.engine.prefs()).setInt(SaveKeys::levelUnlock, 1);
        t.scene().resetForLoad("LevelPick");
        content::buildLevelPickScene(t.scene());
        t.frames(2);
        click("1");
    }
    // The ASSERT macros return from this function alone, so after a failed click the test itself
    // goes on.
    void click(const std::string& name) {
        platform::Object* o = t.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->getComponent<platform::Button>()->click()) << name;
        t.frames(1);
    }
    // Press and release get a frame each, so the next call counts as a new press and not as a key
    // still held.
    void key(const std::string& name) {
        t.engine.input().pushKey(name, true);
        t.frames(1);
        t.engine.input().pushKey(name, false);
        t.frames(1);
    }
    // Relies on find passing over hidden objects.
    bool shown(const std::string& name) { return t.scene().find(name) != nullptr; }
};

TEST(ShopKeys, EscapeClosesTheBuyPanelThenTheTankPageThenTheUpgradePanel) {
    LevelPickShop s;
    s.click("Tanks");
    s.click("Player2");
    ASSERT_TRUE(s.shown("PanelBuy"));
    s.key("Escape");
    EXPECT_FALSE(s.shown("PanelBuy")) << "Cancel";
    EXPECT_TRUE(s.shown("PanelShowTank"));
    s.key("Escape");
    EXPECT_FALSE(s.shown("PanelShowTank")) << "back to the items";
    EXPECT_TRUE(s.shown("PanelUpgade"));
    s.key("Escape");
    EXPECT_FALSE(s.shown("PanelUpgade")) << "the upgrade panel's own back button";
    EXPECT_EQ(SaveStore(s.t.engine.prefs()).getInt(SaveKeys::coinUpgade, -1), -1) << "nothing bought";
}

} // namespace
