#include "ScreensFixture.h"

#include "battle/GameManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "save/SaveKeys.h"
#include "screens/GameOverLable.h"
#include "screens/PanelContinue.h"

#include "platform/sdk/OutsideServices.h"
#include "platform/ui/Text.h"

namespace {

using testing_support::Screens;

enum class Cause { Lives, Base };

struct Offer {
    Screens s{1};
    GameManager* m = nullptr;

    /// Loses the battle by `cause` for the first time and waits for the offer to open.
    PanelContinue& open(Cause cause) {
        s.seconds(1.5); // the tank is on the map
        m = GameManager::instance.get();
        if (cause == Cause::Lives) {
            m->playerLive = 1;
            s.scene().findObjectOfType<Player>()->Die();
            s.seconds(2.1);
        } else {
            MainHouse::instance->object().sendMessage("Explore");
            s.seconds(1.1);
        }
        EXPECT_TRUE(PanelContinue::isOpen());
        return *PanelContinue::instance;
    }
};

class ContinueOffer : public ::testing::TestWithParam<Cause> {};

TEST_P(ContinueOffer, OpensPausedWithItsCauseAndWatchWithoutAVideoOnlyShowsTheNotice) {
    Offer o;
    o.s.engine.services().simulation().loadsFail = true; // no video ever arrives
    // A cause left over from an earlier battle does not matter.
    o.s.store().setString(SaveKeys::modeDie, GetParam() == Cause::Lives ? "HouseDie" : "PlayerDie");
    PanelContinue& panel = o.open(GetParam());
    EXPECT_EQ(panel.cause, GetParam() == Cause::Lives ? "PlayerDie" : "HouseDie");
    EXPECT_EQ(o.s.timeScale(), 0.0f);
    EXPECT_EQ(panel.object().parent(), o.m->controlPanel());
    EXPECT_EQ(panel.txtContent->text(), "Watch the video to continue playing");
    EXPECT_FALSE(panel.txtNotify->object().activeSelf());

    ASSERT_TRUE(o.s.tap("Watch"));
    EXPECT_TRUE(panel.txtNotify->object().activeSelf());
    EXPECT_TRUE(PanelContinue::isOpen()) << "no video: the panel stays";
    EXPECT_EQ(o.s.timeScale(), 0.0f);
    EXPECT_TRUE(o.m->over);
    EXPECT_FALSE(o.m->isGameOver);
}

TEST_P(ContinueOffer, CancelLosesAtOnceAndTheResultScreenFollowsTwoSecondsLater) {
    Offer o;
    o.open(GetParam());
    ASSERT_TRUE(o.s.tap("Cancel"));
    EXPECT_FALSE(PanelContinue::isOpen());
    EXPECT_EQ(o.s.timeScale(), 1.0f);
    EXPECT_TRUE(o.m->isGameOver);
    EXPECT_EQ(o.s.store().getString(SaveKeys::isGameSuccess), "FALSE");
    platform::Object* label = o.s.find("GameOverLable");
    ASSERT_NE(label, nullptr);
    o.s.frames(2);
    // It rises at 5 units a second from under the view (half-height 4.2) to the map's position.
    const GameOverLable& glide = *label->getComponent<GameOverLable>();
    EXPECT_LT(glide.worldPosition().y, glide.targetPosition.y - 4.0f);
    o.s.seconds(1.2);
    EXPECT_EQ(glide.worldPosition(), glide.targetPosition);
    o.s.seconds(0.7);
    EXPECT_EQ(o.s.scene().name(), "Map 1");
    o.s.seconds(0.2);
    EXPECT_EQ(o.s.scene().name(), "GameOver");
}

// A tap comes before the first tick of a panel made in the frame before it: an answer given in the
// very frame the offer appears must still reach the battle, or the battle waits on it for good.
TEST_P(ContinueOffer, AnAnswerInTheFrameTheOfferAppearsReachesTheBattle) {
    for (const bool watched : {false, true}) {
        Offer o;
        o.s.seconds(1.5);
        o.m = GameManager::instance.get();
        if (GetParam() == Cause::Lives) {
            o.m->playerLive = 1;
            o.s.scene().findObjectOfType<Player>()->Die();
        } else {
            MainHouse::instance->object().sendMessage("Explore");
        }
        for (int i = 0; i < 200 && !PanelContinue::isOpen(); ++i) {
            o.s.frames(1);
        }
        ASSERT_TRUE(PanelContinue::isOpen());
        PanelContinue& panel = *PanelContinue::instance;
        if (watched) {
            GetParam() == Cause::Lives ? panel.bonusWatchVideo() : panel.bonusWatchVideoHouse();
        } else {
            panel.press("Cancel");
        }
        EXPECT_EQ(o.m->isGameOver, !watched) << "watched " << watched;
        EXPECT_EQ(o.m->over, !watched);
        EXPECT_EQ(o.s.timeScale(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, ContinueOffer, ::testing::Values(Cause::Lives, Cause::Base),
                         [](const auto& info) { return info.param == Cause::Lives ? "Lives" : "Base"; });

TEST(ContinueOffer, AWatchedVideoForLivesGivesExactlyOneLifeAndNoSecondOffer) {
    Offer o;
    PanelContinue& panel = o.open(Cause::Lives);
    panel.bonusWatchVideo(); // what the ads wrapper calls once a kind-2 video was watched
    o.s.frames(1);
    EXPECT_FALSE(PanelContinue::isOpen());
    EXPECT_EQ(o.s.find("PanelContinue"), nullptr);
    EXPECT_EQ(o.s.timeScale(), 1.0f);
    EXPECT_EQ(o.m->playerLive, 1);
    EXPECT_FALSE(o.m->over);
    EXPECT_FALSE(MainHouse::instance->isExplore);
    o.s.seconds(1.2); // the tank comes back a second later
    o.s.scene().findObjectOfType<Player>()->Die();
    EXPECT_TRUE(o.m->isGameOver) << "the second time is a defeat at once";
    o.s.seconds(1.5); // no offer comes; the result screen is still half a second away
    EXPECT_FALSE(PanelContinue::isOpen());
    EXPECT_EQ(o.s.store().getString(SaveKeys::isGameSuccess), "FALSE");
}

TEST(ContinueOffer, AWatchedVideoForTheBaseRebuildsItInRockAndPlayGoesOn) {
    Offer o;
    PanelContinue& panel = o.open(Cause::Base);
    panel.bonusWatchVideoHouse();
    o.s.frames(1);
    EXPECT_FALSE(PanelContinue::isOpen());
    EXPECT_EQ(o.s.timeScale(), 1.0f);
    EXPECT_FALSE(o.m->over);
    EXPECT_FALSE(MainHouse::instance->isExplore);
    EXPECT_TRUE(MainHouse::instance->isRockBuilded);
    EXPECT_FALSE(o.m->isGameOver);
    // The base's one continue is spent: a second fall loses at once.
    MainHouse::instance->object().sendMessage("Explore");
    EXPECT_TRUE(o.m->isGameOver);
    EXPECT_FALSE(PanelContinue::isOpen());
}

TEST(ContinueOffer, KeysMoveInsideThePanelAndEscapeDoesNotGiveTheBattleUp) {
    Offer o;
    o.open(Cause::Lives);
    o.s.key("Escape");
    o.s.key("P");
    EXPECT_TRUE(PanelContinue::isOpen());
    EXPECT_FALSE(o.m->isGameOver);
    o.s.key("Right"); // shows the focus
    o.s.key("Right"); // to "Cancel"
    o.s.key("Return");
    EXPECT_FALSE(PanelContinue::isOpen());
    EXPECT_TRUE(o.m->isGameOver);
}

} // namespace
