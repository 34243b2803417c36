// VideoAdNetworkAgent: initialises VideoAdNetwork and shows its placements. "video" pays nothing;
// any other placement pays through the reward receiver when it is watched to the end.
#pragma once

#include <string>
#include <string_view>

#include "ads/ad_network_agent.h"
#include "platform/ads/video_ad_network.h"

namespace rt {
class World;
}

namespace game {

class VideoAdNetworkAgent final : public AdNetworkAgent {
    RT_CLASS(VideoAdNetworkAgent)
public:
    static void describe(rt::Describer<VideoAdNetworkAgent>& d);
    static constexpr std::string_view kVideo = "video";
    static constexpr std::string_view kRewardedVideo = "rewardedVideo";

    bool enableTestMode = true;
    // Whether the show on its way is one that pays nothing.
    static bool isNative;

    void start() override;

    std::string_view network() const override { return rt::VideoAdNetwork::kId; }
    // The "video" placement; its placements load themselves.
    bool showFullScreen() override;
    // The "rewardedVideo" placement.
    bool showRewarded() override;

    static void ShowAd(rt::World& world, std::string_view placement);
    static void HandleShowResult(rt::World& world, rt::ShowResult result);

private:
    // The same two operations, by name, for scenario scripts and scene buttons.
    void showAdByName(std::string placement);
    void handleShowResultByName(rt::ShowResult result);
    rt::Routine checkInitialisation();
};

}  // namespace game
