// AdsLoader: the long-lived ad orchestrator. Screens never talk to a network directly; they call the
// operations below through `instance`, and the orchestrator picks the network.
#pragma once

#include <array>
#include <string_view>

#include "platform/ads/ad_types.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class AdNetworkAgent;

class AdsLoader final : public rt::Component {
    RT_CLASS(AdsLoader)
public:
    static void describe(rt::Describer<AdsLoader>& d);
    static rt::Ref<AdsLoader> instance;

    int firstIterationCounter = 0;
    int secondIterationCounter = 0;
    int restartCounter = 0;
    int thirdIterationCounter = 0;

    void awake() override;
    void start() override;

    // Banners on MainAdNetwork (only on Android and iPhone).
    void ShowBanner_Top();
    void ShowBanner_TopLeft();
    void ShowBanner_TopRight();
    void ShowBanner_Bottom();
    void ShowBanner_BottomLeft();
    void ShowBanner_BottomRight();
    void ShowBanner_Center();
    void HideBanner();
    void ShowBanner();
    void DestroyBanners();

    // One network each, falling back along its chain (only on Android and iPhone).
    void ShowMainNet_Interstitial();
    void ShowMainNet_Rewarded();
    void ShowVideoNet_VideoAd();
    void ShowVideoNet_RewardedVideo();
    void ShowBackupNet_Banner();
    void ShowBackupNet_Interstitial();
    void ShowBackupNet_Rewarded();

    // The three rotations of full-screen ads; each keeps its own step for the whole run.
    void First_Ads_Iteration();
    void Second_Ads_Iteration();
    void Third_Ads_Iteration();

    // The watch-video request: marks a free-cash reward as pending and shows a rewarded ad.
    void FreeCash();

    // The component of the network with this id on the orchestrator's own object, or none.
    AdNetworkAgent* network(std::string_view id) const;

private:
    // Which network each step of a rotation asks first, second and third.
    using Rotation = std::array<std::array<std::string_view, 3>, 3>;
    bool platformAllows() const;
    // The network's component; one the rig lacks is a programmer's error, which the caller logs.
    AdNetworkAgent& requireNetwork(std::string_view id) const;
    bool remoteAllows() const;
    void rotate(int& counter, const Rotation& rotation, const char* name);
};

}  // namespace game
