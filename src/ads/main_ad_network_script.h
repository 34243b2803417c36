// MainAdNetworkScript: owns MainAdNetwork's banner view, interstitial and the shared rewarded video,
// logs every one of their events, and falls back to the other networks when its ad is not ready.
#pragma once

#include <memory>
#include <string>

#include "ads/ad_network_agent.h"
#include "platform/ads/ad_values.h"
#include "platform/ads/main_ad_network.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class MainAdNetworkScript final : public AdNetworkAgent {
    RT_CLASS(MainAdNetworkScript)
public:
    static void describe(rt::Describer<MainAdNetworkScript>& d);
    static rt::Ref<MainAdNetworkScript> instance;

    std::shared_ptr<rt::BannerView> bannerView;
    std::shared_ptr<rt::InterstitialAd> interstitial;
    std::shared_ptr<rt::RewardBasedVideoAd> rewardBasedVideo;

    void start() override;

    std::string_view network() const override { return rt::MainAdNetwork::kId; }
    // The interstitial as it is; a later try that finds it used up loads the next one.
    bool showFullScreen() override;

    void ShowBanner_Top();
    void ShowBanner_TopLeft();
    void ShowBanner_TopRight();
    void ShowBanner_Bottom();
    void ShowBanner_BottomLeft();
    void ShowBanner_BottomRight();
    void ShowBanner_Center();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitial();
    void ShowRewardBasedVideo();

private:
    void showBannerAt(rt::AdPosition position);
    rt::BannerView* banner();
    void subscribe(rt::AdEvents& events, const char* const (&lines)[5]);

    // Built once, with no options at all, and used for every load.
    rt::AdRequest request_reward;
    rt::AdRequest request_Inter;
    rt::AdRequest request_Banner;
    std::string rewardedVideoId;
};

}  // namespace game
