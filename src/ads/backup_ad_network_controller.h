// BackupAdNetworkController: sets up BackupAdNetwork, shows its interstitial and rewarded
// interstitial (falling back to VideoAdNetwork, or telling the player there is no video), and
// receives the network's events, which arrive as text.
#pragma once

#include <string>

#include "ads/ad_network_agent.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/ref.h"

namespace game {

class BackupAdNetworkController final : public AdNetworkAgent {
    RT_CLASS(BackupAdNetworkController)
public:
    static void describe(rt::Describer<BackupAdNetworkController>& d);
    static rt::Ref<BackupAdNetworkController> instance;
    static constexpr const char* kUserName = "demo_user";

    bool IsPreloadingRewardedVideo = false;
    // The build's SDK key, from the identifier configuration; never shown or logged.
    std::string sdkKey;

    void start() override;

    std::string_view network() const override { return rt::BackupAdNetwork::kId; }
    // The preloaded interstitial.
    bool showFullScreen() override;
    // The rewarded interstitial.
    bool showRewarded() override;

    void ShowInterstitial();
    void ShowRewardedInterstitial();
    void ShowBanner();
    void onBackupNetEventReceived(std::string text);
};

// The backup banner: centred on the bottom edge.
void showBackupBanner(rt::BackupAdNetwork& network);

}  // namespace game
