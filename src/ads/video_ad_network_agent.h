// VideoAdNetworkAgent: initialises VideoAdNetwork and shows its placements. "video" pays nothing;
// any other placement pays through the reward receiver when it is watched to the end.
#pragma once

#include <string>
#include <string_view>

#include "platform/ads/video_ad_network.h"
#include "platform/component.h"

namespace rt {
class World;
}

namespace game {

class VideoAdNetworkAgent final : public rt::Component {
    RT_CLASS(VideoAdNetworkAgent)
public:
    static void describe(rt::Describer<VideoAdNetworkAgent>& d);
    static constexpr std::string_view kVideo = "video";
    static constexpr std::string_view kRewardedVideo = "rewardedVideo";

    bool enableTestMode = true;
    // Whether the show on its way is one that pays nothing.
    static bool isNative;

    void start() override;

    static void ShowAd(rt::World& world, std::string_view placement);
    static void HandleShowResult(rt::World& world, rt::ShowResult result);

private:
    // The same two operations, by name, for scenario scripts and scene buttons.
    void showAdByName(std::string placement);
    void handleShowResultByName(rt::ShowResult result);
    rt::Routine checkInitialisation();
};

}  // namespace game
