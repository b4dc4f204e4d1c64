#include "content/ServicesBuilder.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "services/AdsManager.h"
#include "services/FBManager.h"
#include "services/RankManager.h"
#include "services/ServiceSettings.h"

namespace content {

namespace {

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
}

} // namespace

void buildServices(platform::Scene& scene) {
    const ServiceSettings settings = ServiceSettings::load(scene.engine());
    buildAds(scene, settings);
    scene.createObject("FBManager").addComponent<FBManager>();
    scene.createObject("RankManager").addComponent<RankManager>().leaderboardId = settings.leaderboard;
}

} // namespace content
