#include "content/ServicesBuilder.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "screens/LevelPickManager.h"
#include "screens/PanelContinue.h"
#include "services/AdsManager.h"
#include "services/FBManager.h"
#include "services/RankManager.h"
#include "services/ServiceSettings.h"
#include "shop/Upgade.h"

namespace content {

namespace {

void showObject(platform::Object* o) {
    if (o) {
        o->setActive(true);
    }
}

/// Each reward and notice goes to the single instance of its screen at the moment it is due; with
/// that screen gone (the player left it meanwhile) nothing is granted.
AdsManager::Receivers screenReceivers() {
    AdsManager::Receivers r;
    r.shopVideo = [] {
        if (Upgade::instance) {
            Upgade::instance->gifVideo();
        }
    };
    r.playerContinue = [] {
        if (PanelContinue::instance) {
            PanelContinue::instance->bonusWatchVideo();
        }
    };
    r.houseContinue = [] {
        if (PanelContinue::instance) {
            PanelContinue::instance->bonusWatchVideoHouse();
        }
    };
    r.levelPickNotice = [] {
        if (LevelPickManager::instance) {
            showObject(LevelPickManager::instance->txtNotify.get());
        }
    };
    r.continueNotice = [] {
        if (PanelContinue::instance && PanelContinue::instance->txtNotify) {
            showObject(&PanelContinue::instance->txtNotify->object());
        }
    };
    return r;
}

void buildAds(platform::Scene& scene, const ServiceSettings& settings) {
    platform::Object& o = scene.createObject("AdsManager");
    auto& ads = o.addComponent<AdsManager>();
    // Continues and the shop's video need the rewarded video; the banner stays off, as the wrapper's
    // default has it.
    ads.isHasReward = true;
    ads.idAppAndroid = settings.productionAds.app;
    ads.idBannerAndroid = settings.productionAds.banner;
    ads.idFullAndroid = settings.productionAds.fullScreen;
    ads.idRewardAndroid = settings.productionAds.rewardedVideo;
    ads.idBanner = settings.testAds.banner;
    ads.idFull = settings.testAds.fullScreen;
    ads.idReward = settings.testAds.rewardedVideo;
    ads.receivers = screenReceivers();
}

} // namespace

void buildServices(platform::Scene& scene) {
    const ServiceSettings settings = ServiceSettings::load(scene.engine());
    buildAds(scene, settings);
    scene.createObject("FBManager").addComponent<FBManager>();
    scene.createObject("RankManager").addComponent<RankManager>().leaderboardId = settings.leaderboard;
}

} // namespace content
