/*
 * Sets up the main network's three ad objects, logs their events and shows them on request. Start
 * has to run first: it claims the instance, initializes the SDK with the configured identifiers,
 * creates the objects, attaches the handlers and only then asks for the first loads. Until then
 * the object pointers are null, and the methods warn or treat the ad as not ready. Show requests
 * that find nothing loaded ask for a new ad and pass the request to another network through
 * AdsLoader, while an earned reward goes to the shared receiver.
 */
#include "ads/main_ad_network_script.h"

#include "ads/ad_ids.h"
#include "ads/ads_loader.h"
#include "ads/amount_text.h"
#include "ads/on_rewarded_complete.h"
#include "ads/singleton.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/main_ad_network.h"

namespace game {

namespace {
// Loaded, failed to load (the SDK's message follows), opening, closed, leaving the app.
constexpr const char* kBannerLines[5] = {
    "HandleAdLoaded event received",          "HandleFailedToReceiveAd event received with message: ",
    "HandleAdOpened event received",          "HandleAdClosed event received",
    "HandleAdLeftApplication event received",
};
// Same order as the banner lines, because subscribe picks a line by its index. The second ends in
// a colon and a space, since the SDK's message is appended to it.
constexpr const char* kInterstitialLines[5] = {
    "HandleInterstitialLoaded event received",
    "HandleInterstitialFailedToLoad event received with message: ",
    "HandleInterstitialOpened event received",
    "HandleInterstitialClosed event received",
    "HandleInterstitialLeftApplication event received",
};
constexpr const char* kRewardedLines[5] = {
    "HandleRewardBasedVideoLoaded event received",
    "HandleRewardBasedVideoFailedToLoad event received with message: ",
    "HandleRewardBasedVideoOpened event received",
    "HandleRewardBasedVideoClosed event received",
    "HandleRewardBasedVideoLeftApplication event received",
};
}  // namespace

rt::Ref<MainAdNetworkScript> MainAdNetworkScript::instance;

// The private request fields can be listed because describe is a member of the class.
void MainAdNetworkScript::describe(rt::Describer<MainAdNetworkScript>& d) {
    d.base<rt::Component>()
        .field("instance", &MainAdNetworkScript::instance)
        .field("bannerView", &MainAdNetworkScript::bannerView)
        .field("interstitial", &MainAdNetworkScript::interstitial)
        .field("rewardBasedVideo", &MainAdNetworkScript::rewardBasedVideo)
        .field("request_reward", &MainAdNetworkScript::request_reward)
        .field("request_Inter", &MainAdNetworkScript::request_Inter)
        .field("request_Banner", &MainAdNetworkScript::request_Banner)
        .method("ShowBanner_Top", &MainAdNetworkScript::ShowBanner_Top)
        .method("ShowBanner_TopLeft", &MainAdNetworkScript::ShowBanner_TopLeft)
        .method("ShowBanner_TopRight", &MainAdNetworkScript::ShowBanner_TopRight)
        .method("ShowBanner_Bottom", &MainAdNetworkScript::ShowBanner_Bottom)
        .method("ShowBanner_BottomLeft", &MainAdNetworkScript::ShowBanner_BottomLeft)
        .method("ShowBanner_BottomRight", &MainAdNetworkScript::ShowBanner_BottomRight)
        .method("ShowBanner_Center", &MainAdNetworkScript::ShowBanner_Center)
        .method("ShowBanner", &MainAdNetworkScript::ShowBanner)
        .method("HideBanner", &MainAdNetworkScript::HideBanner)
        .method("DestroyBanner", &MainAdNetworkScript::DestroyBanner)
        .method("RequestInterstitial", &MainAdNetworkScript::RequestInterstitial)
        .method("RequestRewardBasedVideo", &MainAdNetworkScript::RequestRewardBasedVideo)
        .method("ShowInterstitial", &MainAdNetworkScript::ShowInterstitial)
        .method("ShowRewardBasedVideo", &MainAdNetworkScript::ShowRewardBasedVideo);
}

// Attaches the five handlers that all three ad kinds share. The parameter is a reference to an
// array of exactly five lines, so a table of another length does not compile.
void MainAdNetworkScript::subscribe(rt::AdEvents& events, const char* const (&lines)[5]) {
    // Builds a handler for one fixed line. It keeps the line as a bare pointer, which stays valid
    // because the tables hold string literals, and it tests its Ref before logging, so an event
    // that finds the Ref empty does nothing.
    auto logLine = [self = rt::Ref<MainAdNetworkScript>(this)](const char* line) {
        return [self, line] {
            if (self) self->log().info(line);
        };
    };
    events.loaded = logLine(lines[0]);
    // Written out separately because this event carries a message, which the fixed-line handlers
    // cannot take.
    events.failedToLoad = [self = rt::Ref<MainAdNetworkScript>(this),
                           line = lines[1]](const std::string& message) {
        if (self) self->log().info(line + message);
    };
    events.opening = logLine(lines[2]);
    events.closed = logLine(lines[3]);
    events.leftApplication = logLine(lines[4]);
}

// Used by the rotations: shows what is loaded without asking for the next ad, and on a miss asks
// for one and returns false so that the next network gets its turn. It calls no fallback itself.
bool MainAdNetworkScript::showFullScreen() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return true;
    }
    RequestInterstitial();
    return false;
}

void MainAdNetworkScript::start() {
    // A component that loses the claim stops here, so its ad pointers stay null and it attaches no
    // handlers.
    if (!claimInstance(instance, *this)) return;
    // Without identifiers the network refuses every load, so it simply has no ads.
    AdIds* ids = AdIds::_instance.get();
    // Only logged, not fatal: setup goes on with empty identifiers, so the ad objects still exist
    // and later calls need no special case.
    if (!ids) log().error("MainAdNetworkScript: there is no AdIds; MainAdNetwork will have no ads");
    // Picks an identifier by member pointer and gives an empty string when there is no AdIds,
    // which keeps the null test in one place.
    auto id = [ids](std::string AdIds::*field) { return ids ? ids->*field : std::string(); };
    rt::MainAdNetwork& network = world().ads().get<rt::MainAdNetwork>();
    network.initialize(id(&AdIds::MainNetAppId));
    request_reward = rt::AdRequest{};
    request_Inter = rt::AdRequest{};
    request_Banner = rt::AdRequest{};
    // Kept for later because the rewarded video takes its identifier at every load, whereas the
    // interstitial and banner get theirs once, on creation.
    rewardedVideoId = id(&AdIds::MainNetRewardedVideoId);

    rewardBasedVideo = network.rewardBasedVideo();
    // Handlers are attached before the loads at the end of start, so the outcome of the first load
    // is logged too.
    subscribe(rewardBasedVideo->events, kRewardedLines);
    rt::Ref<MainAdNetworkScript> self(this);
    // The started and rewarded events are set here, as subscribe covers only the five events
    // common to all ad kinds.
    rewardBasedVideo->events.started = [self] {
        if (self) self->log().info("HandleRewardBasedVideoStarted event received");
    };
    rewardBasedVideo->events.rewarded = [self](double amount, const std::string& type) {
        if (!self) return;
        self->log().info("HandleRewardBasedVideoRewarded event received for " + amountText(amount) + " " +
                         type);
        // The amount and type are only logged; the receiver decides whether a request is pending
        // and pays its own fixed reward.
        OnRewardedComplete::instance->GiveReward();
    };

    interstitial = network.createInterstitial(id(&AdIds::MainNetInterstitialId));
    subscribe(interstitial->events, kInterstitialLines);
    // Only creates the view. Its first load waits for a call that gives a position, which then
    // replaces the bottom position set here.
    bannerView =
        network.createBanner(id(&AdIds::MainNetBannerId), rt::AdSize::Banner, rt::AdPosition::Bottom);
    subscribe(bannerView->events, kBannerLines);

    // Loads both full-screen kinds early, so that a later show request may find them ready.
    RequestRewardBasedVideo();
    RequestInterstitial();
}

// Gives the view or null, with a warning in the null case, so callers only have to test the
// pointer. The view stays owned by bannerView.
rt::BannerView* MainAdNetworkScript::banner() {
    if (!bannerView) log().warning("MainAdNetworkScript: no banner before the component starts");
    return bannerView.get();
}

// Every positioned banner call comes through here and starts a fresh load, even when the position
// has not changed. Showing Top and then Center destroys the first ad, loads another and moves the
// same view.
void MainAdNetworkScript::showBannerAt(rt::AdPosition position) {
    rt::BannerView* view = banner();
    if (!view) return;
    // Clears the previous ad before the view is loaded again; the view object itself is kept and
    // reused.
    view->destroy();
    view->loadAd(request_Banner);
    view->setPosition(position);
}

void MainAdNetworkScript::ShowBanner_Top() {
    showBannerAt(rt::AdPosition::Top);
}
void MainAdNetworkScript::ShowBanner_TopLeft() {
    showBannerAt(rt::AdPosition::TopLeft);
}
void MainAdNetworkScript::ShowBanner_TopRight() {
    showBannerAt(rt::AdPosition::TopRight);
}
void MainAdNetworkScript::ShowBanner_Bottom() {
    showBannerAt(rt::AdPosition::Bottom);
}
void MainAdNetworkScript::ShowBanner_BottomLeft() {
    showBannerAt(rt::AdPosition::BottomLeft);
}
void MainAdNetworkScript::ShowBanner_BottomRight() {
    showBannerAt(rt::AdPosition::BottomRight);
}
void MainAdNetworkScript::ShowBanner_Center() {
    showBannerAt(rt::AdPosition::Center);
}
// Only makes the current view visible; it loads nothing, so a positioned call has to come first.
void MainAdNetworkScript::ShowBanner() {
    if (rt::BannerView* view = banner()) view->show();
}
void MainAdNetworkScript::HideBanner() {
    if (rt::BannerView* view = banner()) view->hide();
}
// Leaves bannerView set, so a later positioned call can load into the same object.
void MainAdNetworkScript::DestroyBanner() {
    if (rt::BannerView* view = banner()) view->destroy();
}

void MainAdNetworkScript::RequestInterstitial() {
    // Null before start, and also in a component that lost the claim.
    if (!interstitial) {
        log().warning("MainAdNetworkScript: no interstitial to load before the component starts");
        return;
    }
    // The same interstitial object serves every load, so the old ad is cleared before the next is
    // requested.
    interstitial->destroy();
    interstitial->loadAd(request_Inter);
}

void MainAdNetworkScript::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) {
        log().warning("MainAdNetworkScript: no rewarded video to load before the component starts");
        return;
    }
    // Has no destroy step, unlike the interstitial: this object is the network's shared one,
    // obtained rather than created in start.
    rewardBasedVideo->loadAd(request_reward, rewardedVideoId);
}

// The version for screens: it asks for another ad on both paths and falls back when none is
// loaded.
void MainAdNetworkScript::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        RequestInterstitial();
        return;
    }
    // Requested before falling back, so this network may be ready next time whatever the others
    // do.
    RequestInterstitial();
    // The backup controller tries its own interstitial and then the video network, so the chain
    // ends there. AdsLoader's instance must be set by now, as it is used without a null test.
    AdsLoader::instance->ShowBackupNet_Interstitial();
    log().info("Interstitial is not ready yet");
}

// Follows the same pattern as ShowInterstitial, but a miss goes directly to the video network's
// rewarded ad. FreeCash does not come through here, since its list holds only the backup and video
// networks.
void MainAdNetworkScript::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        RequestRewardBasedVideo();
        return;
    }
    RequestRewardBasedVideo();
    AdsLoader::instance->ShowVideoNet_RewardedVideo();
    log().info("Reward based video ad is not ready yet");
}

}  // namespace game
