/*
 * Starts up VideoAdNetwork when it is supported, not yet initialised and has a game id, and shows
 * its placements on request. The show methods and the by-name entry all go through the static
 * ShowAd, which gives the network a callback into HandleShowResult. The static isNative links the
 * two: ShowAd sets it from the placement, and a finished show reads it to decide whether to give
 * the reward.
 */
#include "ads/video_ad_network_agent.h"

#include <cstdio>

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/on_rewarded_complete.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/video_ad_network.h"
#include "platform/world.h"

namespace game {

bool VideoAdNetworkAgent::isNative = false;

void VideoAdNetworkAgent::describe(rt::Describer<VideoAdNetworkAgent>& d) {
    d.base<rt::Component>()
        .field("enableTestMode", &VideoAdNetworkAgent::enableTestMode)
        .field("isNative", &VideoAdNetworkAgent::isNative)
        .method("ShowAd", &VideoAdNetworkAgent::showAdByName)
        .method("HandleShowResult", &VideoAdNetworkAgent::handleShowResultByName)
        .routine("CheckInitialisation", &VideoAdNetworkAgent::checkInitialisation);
}

void VideoAdNetworkAgent::start() {
    rt::VideoAdNetwork& network = world().ads().get<rt::VideoAdNetwork>();
    log().info(std::string("VideoAdNetwork pre-check: supported ") + (network.isSupported() ? "yes" : "no") +
               ", initialised " + (network.isInitialized() ? "yes" : "no"));
    if (!network.isSupported()) {
        log().warning("VideoAdNetwork is not supported on this platform");
        return;
    }
    if (network.isInitialized()) {
        log().warning("VideoAdNetwork is already initialised");
        return;
    }
    // Without an AdIds instance the id stays empty and ends in the same error as a blank one.
    std::string gameId = AdIds::_instance ? AdIds::_instance->VideoNetGameId : std::string();
    if (gameId.empty()) {
        log().error("VideoAdNetwork game id is empty; VideoAdNetwork is not initialised");
        return;
    }
    network.initialize(gameId, enableTestMode);
    startRoutine(&VideoAdNetworkAgent::checkInitialisation);
}

// Looks again every 0.1 s and ends only once the network reports itself initialised. The wait is
// measured on the world's clock and logged to one decimal: 1.26 s reads "1.3".
rt::Routine VideoAdNetworkAgent::checkInitialisation() {
    double began = world().clock().time();
    while (!world().ads().get<rt::VideoAdNetwork>().isInitialized()) co_await rt::seconds(0.1);
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", world().clock().time() - began);
    log().info(std::string("VideoAdNetwork initialised after ") + took + " seconds");
}

bool VideoAdNetworkAgent::showFullScreen() {
    if (!world().ads().get<rt::VideoAdNetwork>().isReady(kVideo)) return false;
    ShowAd(world(), kVideo);
    return true;
}

// An unready placement returns false before ShowAd, so the backup network is normally reached
// through showAdByName, which makes no such check.
bool VideoAdNetworkAgent::showRewarded() {
    if (!world().ads().get<rt::VideoAdNetwork>().isReady(kRewardedVideo)) return false;
    ShowAd(world(), kRewardedVideo);
    return true;
}

void VideoAdNetworkAgent::ShowAd(rt::World& world, std::string_view placement) {
    try {
        // Set before show, because the result callback reads it: "video" gives true,
        // "rewardedVideo" or any other name gives false.
        isNative = placement == kVideo;
        rt::VideoAdNetwork& network = world.ads().get<rt::VideoAdNetwork>();
        if (network.isReady(placement)) {
            world.log().info("Showing ad now...");
            // The callback holds the world by reference, so the world must outlive the show.
            network.show(placement, [&world](rt::ShowResult result) { HandleShowResult(world, result); });
        } else if (!isNative) {
            AdsLoader::instance->ShowBackupNet_Rewarded();
        }
    } catch (const std::exception& e) {
        world.log().error(std::string("VideoAdNetworkAgent.ShowAd: ") + e.what());
    }
}

void VideoAdNetworkAgent::HandleShowResult(rt::World& world, rt::ShowResult result) {
    switch (result) {
        case rt::ShowResult::Finished:
            world.log().info("The ad was successfully shown.");
            // Only a finished show gets here; a skipped or failed one pays nothing and leaves
            // isNative as it is until the next ShowAd.
            if (isNative) {
                isNative = false;
            } else {
                OnRewardedComplete::instance->GiveReward();
            }
            break;
        case rt::ShowResult::Skipped:
            world.log().warning("The ad was skipped before reaching the end.");
            break;
        case rt::ShowResult::Failed:
            world.log().error("The ad failed to be shown.");
            break;
    }
}

void VideoAdNetworkAgent::showAdByName(std::string placement) {
    ShowAd(world(), placement);
}

// Needs no ShowAd before it: the result is judged by isNative as it stands, so Finished with the
// flag false gives the reward.
void VideoAdNetworkAgent::handleShowResultByName(rt::ShowResult result) {
    HandleShowResult(world(), result);
}

}  // namespace game
