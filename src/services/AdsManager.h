#pragma once

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/sdk/AdService.h"

#include <functional>
#include <memory>
#include <string>

/// The game's one wrapper around the advertising SDK: keeps a banner, a full-screen advertisement and
/// the rewarded video loaded as its flags allow, shows the full-screen advertisement at most once per
/// `timeBetweenShowAds` seconds, and pays the rewarded video's three kinds of reward. A persistent
/// single instance made by "Boot": it survives scene loads, and a later copy destroys its own object
/// at once.
class AdsManager final : public platform::Component {
public:
    /// Where a paid-out reward and the "no video ready" notices go. The game's builder points them at
    /// the shop's and the continue panel's single instances (read when the reward arrives).
    struct Receivers {
        std::function<void()> shopVideo;       ///< kind 1: `Upgade.gifVideo`
        std::function<void()> playerContinue;  ///< kind 2: `PanelContinue.bonusWatchVideo`
        std::function<void()> houseContinue;   ///< kind 3: `PanelContinue.bonusWatchVideoHouse`
        std::function<void()> levelPickNotice; ///< kind 1 without a video: the level pick's `txtNotify`
        std::function<void()> continueNotice;  ///< kinds 2 and 3 without a video: the panel's `txtNotify`
    };

    static platform::Handle<AdsManager> instance;

    bool isTesting = true; ///< use the test unit identifiers instead of the production ones
    bool isHasFull = true;
    bool isHasBanner = false;
    bool isHasReward = false;
    int bannerPosition = 0;      ///< the SDK's banner anchor code (0 top, 1 bottom, ...)
    int timeBetweenShowAds = 60; ///< seconds between two full-screen advertisements, at least
    std::string idAppAndroid;    ///< production identifiers, settings of the build
    std::string idBannerAndroid;
    std::string idFullAndroid;
    std::string idRewardAndroid;
    std::unique_ptr<platform::sdk::InterstitialAd> interstitial;
    /// The SDK's shared rewarded video; not owned. Null unless `isHasReward`.
    platform::sdk::RewardedVideoAd* rewardBasedVideo = nullptr;
    std::unique_ptr<platform::sdk::BannerView> bannerView;
    platform::DateTime lastTimeShowAds = earliestTime();
    std::string idApp;    ///< identifiers in use: empty in test mode
    std::string idBanner; ///< the test units unless testing is off
    std::string idFull;
    std::string idReward;
    bool isShowBanner = true;
    bool isBannerLoaded = false;
    int numberReward = 0; ///< the kind the next rewarded video pays: 1 shop, 2 player, 3 base
    Receivers receivers;

    void showFullAds();
    void showRewardAdsVideo();
    void showBanner();
    void hideBanner();
    void requestFullAds();
    void requestBanner();
    void requestRewardAds();
    platform::sdk::AdRequest createAdRequest() const;

    /// The earliest date the wrapper's clock arithmetic takes, 0001-01-01 00:00:00: the spacing clock
    /// starts there, so the first full-screen advertisement may show at once.
    static platform::DateTime earliestTime() { return {1, 1, 1, 0, 0, 0}; }

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onDestroy() override;

private:
    platform::sdk::AdService& ads() const;
    void handleInterstitialClosed();
    void handleRewarded();
    void handleRewardClosed();
    void handleRewardFailed();
    void handleBannerLoaded();
};
