// AdIds: the ad network identifiers of this build, set on the scene from assets/ads/ad_ids.json and
// read once by the network components when they start.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class Log;
}

namespace game {

class AdIds final : public rt::Component {
    RT_CLASS(AdIds)
public:
    static void describe(rt::Describer<AdIds>& d);
    static rt::Ref<AdIds> _instance;

    std::string MainNetAppId;
    std::string MainNetBannerId;
    std::string MainNetInterstitialId;
    std::string MainNetRewardedVideoId;
    std::string VideoNetGameId;

    void awake() override;
};

// Everything the build configures for the networks; empty where the configuration lacks a value.
struct AdIdConfig {
    std::string MainNetAppId;
    std::string MainNetBannerId;
    std::string MainNetInterstitialId;
    std::string MainNetRewardedVideoId;
    std::string VideoNetGameId;
    bool VideoNetTestMode = true;
    std::string BackupNetSdkKey;
};

inline constexpr const char* kAdIdFile = "ads/ad_ids.json";

// Reads the identifier configuration. Each missing or empty identifier is an error naming it (never
// its value) and leaves that network without ads.
AdIdConfig loadAdIdConfig(const std::string& path, rt::Log& log);

}  // namespace game
