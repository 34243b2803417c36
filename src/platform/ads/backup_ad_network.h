// BackupAdNetwork as the game uses it: one interstitial, one rewarded interstitial and a banner in
// the SDK's default zone. Its events arrive as text, sent by name to the described method
// kListenerMethod of the listener object registered with setListener.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads/ad_network.h"

namespace rt {

enum class BannerHorizontal { Left, Center, Right };
enum class BannerVertical { Top, Center, Bottom };

class BackupAdNetwork : public AdNetworkNamed<BackupAdNetwork> {
public:
    static constexpr std::string_view kId = "BackupAdNetwork";
    static constexpr std::string_view kListenerMethod = "onBackupNetEventReceived";
    // Marks a reward event; the parts after it, split at '|', are the amount and the currency.
    static constexpr std::string_view kRewardEvent = "REWARDAPPROVEDINFO";

    virtual void setSdkKey(std::string_view key) = 0;
    virtual void initialize() = 0;
    // The name of the scene object (a root) whose component receives the events.
    virtual void setListener(std::string_view objectName) = 0;
    virtual void setRewardedVideoUserName(std::string_view name) = 0;
    virtual void preloadInterstitial() = 0;
    virtual bool hasPreloadedInterstitial() const = 0;
    virtual void showInterstitial() = 0;
    virtual void loadRewardedInterstitial() = 0;
    virtual bool isRewardedInterstitialReady() const = 0;
    virtual void showRewardedInterstitial() = 0;
    virtual void setBannerPosition(BannerHorizontal horizontal, BannerVertical vertical) = 0;
    virtual void showBanner() = 0;
};

}  // namespace rt
