/*
 * Loads, shows and replaces three kinds of advertisement through the engine's ad service. The
 * first tick picks the identifiers, starts the service and requests whatever the flags allow;
 * after that the SDK's callbacks keep things going, as closing a full-screen advertisement or a
 * rewarded video leads to the next request. numberReward has to be set before the rewarded video
 * is asked for, since it decides both which receiver is paid and which notice is given when no
 * video is ready.
 */
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/sdk/OutsideServices.h"
#include "services/FBManager.h"

#include <cstdint>

platform::Handle<AdsManager> AdsManager::instance;

namespace {
// The copy keeps the callable alive while it runs, even if the receiver is replaced meanwhile; an
// unset receiver is skipped.
void call(const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;
        copy();
    }
}
} // namespace

platform::sdk::AdService& AdsManager::ads() const {
    return engine().services().ads();
}

void AdsManager::onCreate() {
    // The first instance keeps the handle; a later one returns before it can overwrite it or be
    // marked to survive loads.
    if (instance) {
        object().destroyNow();
        return;
    }
    instance = platform::handleOf(this);
    object().markSurviveLoads();
}

void AdsManager::onFirstTick() {
    if (!isTesting) {
        idApp = idAppAndroid;
        idBanner = idBannerAndroid;
        idFull = idFullAndroid;
        idReward = idRewardAndroid;
    }
    if (!idApp.empty()) {
        ads().initialize(idApp);
    }
    lastTimeShowAds = earliestTime();
    if (isHasFull) {
        requestFullAds();
    }
    if (isHasBanner) {
        requestBanner();
    }
    if (isHasReward) {
        rewardBasedVideo = &ads().rewardedVideo();
        // Handlers go on before the request, so no result of the load can arrive unheard.
        rewardBasedVideo->setOnRewarded([this](const platform::sdk::Reward&) { handleRewarded(); });
        rewardBasedVideo->setOnClosed([this] { handleRewardClosed(); });
        rewardBasedVideo->setOnFailedToLoad([this](const std::string&) { handleRewardFailed(); });
        requestRewardAds();
    }
}

void AdsManager::onDestroy() {
    engine().log().info("InterstitialAdTest was destroyed!");
    if (interstitial) {
        // With its handler cleared, the advertisement cannot call back and request a new one
        // during teardown.
        interstitial->setOnClosed({});
        interstitial->destroy();
        interstitial.reset();
    }
    if (bannerView) {
        bannerView->setOnLoaded({});
        bannerView->destroy();
        bannerView.reset();
    }
    // The shared video outlives this wrapper: its handlers must not call into it any more.
    if (rewardBasedVideo) {
        rewardBasedVideo->setOnRewarded({});
        rewardBasedVideo->setOnClosed({});
        rewardBasedVideo->setOnFailedToLoad({});
        rewardBasedVideo = nullptr;
    }
}

platform::sdk::AdRequest AdsManager::createAdRequest() const {
    return ads().buildRequest();
}

void AdsManager::requestFullAds() {
    if (interstitial) {
        interstitial->setOnClosed({});
        interstitial->destroy();
    }
    interstitial = ads().createInterstitial(idFull);
    interstitial->setOnClosed([this] { handleInterstitialClosed(); });
    interstitial->load(createAdRequest());
}

void AdsManager::requestBanner() {
    const glm::ivec2 screen = engine().screenSize();
    const platform::SafeInsets& insets = engine().safeInsets();
    const float safeWidth = static_cast<float>(screen.x) - insets.left - insets.right;
    // With a 1080 pixel screen, insets of 40 on both sides and a scale of 2.5, the width is 1000 /
    // 2.5 = 400. Insets that leave no width fall back to the full screen.
    const float pixels = safeWidth > 0.0f ? safeWidth : static_cast<float>(screen.x);
    const int widthDp = static_cast<int>(pixels / ads().deviceScale());
    const platform::sdk::AdSize size = ads().adaptiveBannerSize(widthDp);
    if (bannerView) {
        bannerView->setOnLoaded({});
        bannerView->destroy();
    }
    bannerView = ads().createBanner(idBanner, size, static_cast<platform::sdk::AdPosition>(bannerPosition));
    bannerView->setOnLoaded([this] { handleBannerLoaded(); });
    bannerView->load(createAdRequest());
}

void AdsManager::requestRewardAds() {
    if (rewardBasedVideo) {
        rewardBasedVideo->load(createAdRequest(), idReward);
    }
}

void AdsManager::showFullAds() {
    const std::int64_t elapsed =
        engine().clock().now().secondsSinceEpochLocal() - lastTimeShowAds.secondsSinceEpochLocal();
    // With the default spacing, a call at exactly 60 seconds still does nothing; 61 is the first
    // that passes.
    if (elapsed <= timeBetweenShowAds) {
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        lastTimeShowAds = engine().clock().now();
        return;
    }
    // Nothing was shown, so lastTimeShowAds stays put and a later call may show as soon as the
    // load is done.
    requestFullAds();
}

void AdsManager::showRewardAdsVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    requestRewardAds();
    if (numberReward == 1) {
        call(receivers.levelPickNotice);
    } else if (numberReward == 2 || numberReward == 3) {
        call(receivers.continueNotice);
    }
}

void AdsManager::showBanner() {
    // The wish is stored even before the banner has loaded; handleBannerLoaded() consults it then.
    isShowBanner = true;
    if (isBannerLoaded && bannerView) {
        bannerView->show();
    }
}

void AdsManager::hideBanner() {
    isShowBanner = false;
    if (isBannerLoaded && bannerView) {
        bannerView->hide();
    }
}

void AdsManager::handleInterstitialClosed() {
    requestFullAds();
}

void AdsManager::handleRewarded() {
    // The kind is read on the single instance, as every caller set it there just before asking.
    AdsManager* self = instance.get();
    if (!self) {
        return;
    }
    const Receivers& r = self->receivers;
    switch (self->numberReward) {
    case 1:
        call(r.shopVideo);
        break;
    case 2:
        call(r.playerContinue);
        break;
    case 3:
        call(r.houseContinue);
        break;
    default:
        // An unknown kind pays nothing and leaves before the event is logged.
        return;
    }
    if (FBManager::instance) {
        FBManager::instance->logEventReward();
    }
}

void AdsManager::handleRewardClosed() {
    requestRewardAds();
}

void AdsManager::handleRewardFailed() {
    // The next request comes with the next attempt to show.
}

void AdsManager::handleBannerLoaded() {
    isBannerLoaded = true;
    // hideBanner() may have been called while the load was still running, when it could only
    // record the wish.
    if (!isShowBanner && bannerView) {
        bannerView->hide();
    }
}
