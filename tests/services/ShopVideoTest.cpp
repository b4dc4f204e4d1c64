#include "ServicesFixture.h"

#include "content/GameScenes.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/LevelPickManager.h"
#include "shop/Upgade.h"

#include <gtest/gtest.h>

namespace {

/// The level pick with its shop on the upgrade panel, reached from "Boot" with the real wrappers.
class ShopVideoTest : public ::testing::Test, public ServicesFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(content::registerGameScenes(t.engine, {}));
        t.engine.loadSceneNow("Boot");
        run(loadSeconds);
        ASSERT_TRUE(t.engine.loadSceneNow("LevelPick"));
        t.frames(2);
        ASSERT_TRUE(tap("1")); // the upgrade panel with the shop
        t.frames(2);
        ASSERT_TRUE(Upgade::instance);
    }
    void askForTheVideo() {
        ASSERT_TRUE(tap("Watch"));
        ASSERT_TRUE(tap("Ok"));
        t.frames(1);
    }
    int coins() {
        return SaveStore(t.engine.prefs()).getInt(SaveKeys::coinUpgade, SaveKeys::coinUpgadeDefault);
    }
    bool noticeShown() {
        const platform::Object* notice = LevelPickManager::instance->txtNotify.get();
        return notice && notice->activeInHierarchy();
    }
};

TEST_F(ShopVideoTest, AVideoWatchedToItsEndPaysTwentyCoins) {
    const int before = coins();
    askForTheVideo();
    EXPECT_TRUE(adOnScreen());
    run(videoSeconds);
    run(3.0); // the coins fly to the counter
    EXPECT_EQ(coins(), before + 20);
    EXPECT_EQ(countEvents("WATCHVIDEO"), 1);
    EXPECT_FALSE(noticeShown());
}

TEST_F(ShopVideoTest, WithNoVideoLoadedTheNoticeShowsAndNothingIsGranted) {
    t.engine.services().simulation().loadsFail = true;
    askForTheVideo(); // spends the loaded one ...
    run(videoSeconds);
    run(3.0);
    const int before = coins();
    askForTheVideo(); // ... and the next one never arrives
    EXPECT_FALSE(adOnScreen());
    EXPECT_TRUE(noticeShown());
    run(3.0);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(countEvents("WATCHVIDEO"), 1);
}

} // namespace
