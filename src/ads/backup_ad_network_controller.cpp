/*
 * Drives the backup network: one start sets up the SDK and preloads both ad kinds, and later calls
 * show what is loaded or ask for more. The orchestrator uses showFullScreen and showRewarded,
 * which only report whether an ad showed, while the Show operations add their own fallback or
 * notice and log their failures. Results come back as text events, and a well-formed reward event
 * leads to the shared reward receiver and the next load.
 */
#include "ads/backup_ad_network_controller.h"

#include <charconv>
#include <vector>

#include "ads/ads_loader.h"
#include "ads/amount_text.h"
#include "ads/notices.h"
#include "ads/on_rewarded_complete.h"
#include "ads/singleton.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/float_chars.h"

namespace game {

namespace {
// Keeps empty parts, so "a||b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    // The text after the last separator; when the text ends in a separator this adds an empty
    // part.
    parts.push_back(text.substr(from));
    return parts;
}

// Accepts the text only if the number uses all of it: "2.5" passes, "2.5x" fails because ptr stops
// before end.
bool parseAmount(const std::string& text, double& amount) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = rt::floatFromChars(text.data(), end, amount);
    return ec == std::errc() && ptr == end;
}
}  // namespace

rt::Ref<BackupAdNetworkController> BackupAdNetworkController::instance;

// The event receiver is listed too: setListener is given only this object's name, not a function.
void BackupAdNetworkController::describe(rt::Describer<BackupAdNetworkController>& d) {
    d.base<rt::Component>()
        .field("instance", &BackupAdNetworkController::instance)
        .field("IsPreloadingRewardedVideo", &BackupAdNetworkController::IsPreloadingRewardedVideo)
        .method("ShowInterstitial", &BackupAdNetworkController::ShowInterstitial)
        .method("ShowRewardedInterstitial", &BackupAdNetworkController::ShowRewardedInterstitial)
        .method("ShowBanner", &BackupAdNetworkController::ShowBanner)
        .method("onBackupNetEventReceived", &BackupAdNetworkController::onBackupNetEventReceived);
}

// Shared by the controller and the orchestrator, so both place the banner alike before showing it.
void showBackupBanner(rt::BackupAdNetwork& network) {
    network.setBannerPosition(rt::BannerHorizontal::Center, rt::BannerVertical::Bottom);
    network.showBanner();
}

// A component that loses the claim returns before it touches the SDK. sdkKey must be filled in
// before this runs, since it is handed over once, ahead of initialize.
void BackupAdNetworkController::start() {
    if (!claimInstance(instance, *this)) return;
    rt::BackupAdNetwork& network = world().ads().get<rt::BackupAdNetwork>();
    network.setSdkKey(sdkKey);
    network.initialize();
    network.setListener(object().name());
    network.setRewardedVideoUserName(kUserName);
    // Both kinds are requested now, so that an early show request may find one ready.
    network.preloadInterstitial();
    network.loadRewardedInterstitial();
}

// Does not preload after showing: the next call that finds nothing ready starts the load and
// returns false. Exceptions pass to the caller, and both rotate and ShowInterstitial catch them.
bool BackupAdNetworkController::showFullScreen() {
    rt::BackupAdNetwork& network = world().ads().get<rt::BackupAdNetwork>();
    if (network.hasPreloadedInterstitial()) {
        network.showInterstitial();
        return true;
    }
    network.preloadInterstitial();
    return false;
}

// Shows no notice on a miss, because FreeCash still has another network to ask.
bool BackupAdNetworkController::showRewarded() {
    rt::BackupAdNetwork& network = world().ads().get<rt::BackupAdNetwork>();
    if (network.isRewardedInterstitialReady()) {
        network.showRewardedInterstitial();
        return true;
    }
    network.loadRewardedInterstitial();
    return false;
}

void BackupAdNetworkController::ShowInterstitial() {
    log().info("Showing interstitial ad");
    try {
        // The fallback goes through the orchestrator, which applies its platform check again.
        if (!showFullScreen()) AdsLoader::instance->ShowVideoNet_VideoAd();
    } catch (const std::exception& e) {
        log().error(std::string("BackupAdNetworkController.ShowInterstitial: ") + e.what());
    }
}

void BackupAdNetworkController::ShowRewardedInterstitial() {
    try {
        rt::BackupAdNetwork& network = world().ads().get<rt::BackupAdNetwork>();
        if (network.isRewardedInterstitialReady()) {
            IsPreloadingRewardedVideo = false;
            network.showRewardedInterstitial();
        } else {
            // Stays true from a missed request until a later call of this method finds an ad
            // ready.
            IsPreloadingRewardedVideo = true;
            network.loadRewardedInterstitial();
            world().device().showNotice(notice::kNoVideo);
        }
    } catch (const std::exception& e) {
        log().error(std::string("BackupAdNetworkController.ShowRewardedInterstitial: ") + e.what());
    }
}

void BackupAdNetworkController::ShowBanner() {
    showBackupBanner(world().ads().get<rt::BackupAdNetwork>());
}

void BackupAdNetworkController::onBackupNetEventReceived(std::string text) {
    log().info(text);
    // Offline, the event is only logged: no reward is given and no new ad is loaded.
    if (!world().device().online()) return;
    if (text.find(rt::BackupAdNetwork::kRewardEvent) == std::string::npos) return;
    std::vector<std::string> parts = splitAt(text, '|');
    double amount = 0;
    // The size test comes first, so parts[1] is read only when it exists. A text of the form
    // "event|10|coins" gives amount 10 and currency "coins"; parts after the third are ignored.
    if (parts.size() < 3 || !parseAmount(parts[1], amount)) {
        // Without both an amount and a currency the event is not a reward the game can trust.
        log().error("A reward event without an amount and a currency pays nothing: " + text);
        return;
    }
    log().info("Rewarded " + amountText(amount) + " " + parts[2]);
    // The parsed amount goes only into the log; GiveReward takes none, so the payout does not
    // depend on the event.
    OnRewardedComplete::instance->GiveReward();
    // Loads the next ad only after an accepted reward; other events return earlier.
    world().ads().get<rt::BackupAdNetwork>().loadRewardedInterstitial();
}

}  // namespace game
