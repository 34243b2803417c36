// MainAdNetwork as the game uses it: a banner view, interstitials and one shared rewarded video.
// Events reach the handlers on the main loop; the sandbox in ad_networks.h is one implementation,
// a phone build puts the real SDK behind the same classes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"

namespace rt {

// A plain ad request: no test devices, keywords, targeting or extras.
struct AdRequest {};

enum class AdSize { Banner };  // the network's standard banner

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct RewardedAdEvents : AdEvents {
    std::function<void()> started;
    std::function<void(double amount, const std::string& type)> rewarded;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Discards the current ad; a later load fills the same view again.
    virtual void destroy() = 0;
    virtual void setPosition(AdPosition position) = 0;
    // For the inspector and scenario scripts: "shown", "hidden", "loading" or "empty".
    virtual std::string status() const = 0;
    AdEvents events;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded ad and uses it up.
    virtual void show() = 0;
    virtual void destroy() = 0;
    virtual std::string status() const = 0;  // "loaded", "loading" or "empty"
    AdEvents events;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void loadAd(const AdRequest& request, std::string_view adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual std::string status() const = 0;
    RewardedAdEvents events;
};

class MainAdNetwork : public AdNetworkNamed<MainAdNetwork> {
public:
    static constexpr std::string_view kId = "MainAdNetwork";
    virtual void initialize(std::string_view appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) = 0;
    // The network's single rewarded-video object, shared by everyone who asks.
    virtual std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() = 0;
};

}  // namespace rt
