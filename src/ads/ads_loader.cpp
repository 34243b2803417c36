/*
 * Sends ad requests either to one named network or through several networks in a set order. The
 * single-network operations forward to that network, nearly all after a platform check, while the
 * rotations and the free-cash request read a remote switch and then ask networks in turn until one
 * shows an ad. Only those ordered requests look networks up by id among the components on this
 * object. Network scripts call back into the single-network operations when they have nothing
 * ready, so one request can pass through here more than once.
 */
#include "ads/ads_loader.h"

#include <array>

#include "ads/ad_network_agent.h"
#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/notices.h"
#include "ads/singleton.h"
#include "ads/video_ad_network_agent.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/ads/video_ad_network.h"
#include "platform/check.h"
#include "progress/keys.h"

namespace game {

namespace {
using Rotation = std::array<std::array<std::string_view, 3>, 3>;  // by counter value

// These reuse the platform's own ids, which the main and backup components also return from
// network(), so both sides of the lookup compare the same text.
constexpr std::string_view kMain = rt::MainAdNetwork::kId;
constexpr std::string_view kBackup = rt::BackupAdNetwork::kId;
constexpr std::string_view kVideo = rt::VideoAdNetwork::kId;
// Who a watch-video request asks for a rewarded ad, in order.
constexpr std::array kFreeCashNetworks{kBackup, kVideo};

// Which network each rotation asks first, second and third at each step of its cycle.
constexpr Rotation kFirstRotation{
    {{kMain, kBackup, kVideo}, {kBackup, kMain, kVideo}, {kVideo, kBackup, kMain}}};
// The rows of the first rotation with the first two swapped, so this one leads with backup, then
// main, then video.
constexpr Rotation kSecondRotation{
    {{kBackup, kMain, kVideo}, {kMain, kBackup, kVideo}, {kVideo, kBackup, kMain}}};
// The rows of the first rotation in reverse order. In all three tables a row names each network
// once and each network leads one row, so a full cycle gives each of them one first try.
constexpr Rotation kThirdRotation{
    {{kVideo, kBackup, kMain}, {kBackup, kMain, kVideo}, {kMain, kBackup, kVideo}}};

// Key of the remote switch for the rotations and FreeCash; the single-network operations do not
// read it.
constexpr const char* kAdsStatus = "AdsStatus";
}  // namespace

rt::Ref<AdsLoader> AdsLoader::instance;

// The names are plain strings, so renaming a member does not rename its entry here.
void AdsLoader::describe(rt::Describer<AdsLoader>& d) {
    d.base<rt::Component>()
        .field("instance", &AdsLoader::instance)
        .field("firstIterationCounter", &AdsLoader::firstIterationCounter)
        .field("secondIterationCounter", &AdsLoader::secondIterationCounter)
        .field("restartCounter", &AdsLoader::restartCounter)
        .field("thirdIterationCounter", &AdsLoader::thirdIterationCounter)
        .method("ShowBanner_Top", &AdsLoader::ShowBanner_Top)
        .method("ShowBanner_TopLeft", &AdsLoader::ShowBanner_TopLeft)
        .method("ShowBanner_TopRight", &AdsLoader::ShowBanner_TopRight)
        .method("ShowBanner_Bottom", &AdsLoader::ShowBanner_Bottom)
        .method("ShowBanner_BottomLeft", &AdsLoader::ShowBanner_BottomLeft)
        .method("ShowBanner_BottomRight", &AdsLoader::ShowBanner_BottomRight)
        .method("ShowBanner_Center", &AdsLoader::ShowBanner_Center)
        .method("HideBanner", &AdsLoader::HideBanner)
        .method("ShowBanner", &AdsLoader::ShowBanner)
        .method("DestroyBanners", &AdsLoader::DestroyBanners)
        .method("ShowMainNet_Interstitial", &AdsLoader::ShowMainNet_Interstitial)
        .method("ShowMainNet_Rewarded", &AdsLoader::ShowMainNet_Rewarded)
        .method("ShowVideoNet_VideoAd", &AdsLoader::ShowVideoNet_VideoAd)
        .method("ShowVideoNet_RewardedVideo", &AdsLoader::ShowVideoNet_RewardedVideo)
        .method("ShowBackupNet_Banner", &AdsLoader::ShowBackupNet_Banner)
        .method("ShowBackupNet_Interstitial", &AdsLoader::ShowBackupNet_Interstitial)
        .method("ShowBackupNet_Rewarded", &AdsLoader::ShowBackupNet_Rewarded)
        .method("First_Ads_Iteration", &AdsLoader::First_Ads_Iteration)
        .method("Second_Ads_Iteration", &AdsLoader::Second_Ads_Iteration)
        .method("Third_Ads_Iteration", &AdsLoader::Third_Ads_Iteration)
        .method("FreeCash", &AdsLoader::FreeCash);
}

void AdsLoader::awake() {
    // Only the component that wins the claim keeps its object alive. The whole object is kept, so
    // the network components beside it, which network() searches, stay with it.
    if (claimInstance(instance, *this)) world().scenes().keepAlive(object());
}

// Puts every rotation back on step 0, overwriting whatever the counter fields held, so the first
// call uses the first row of its table.
void AdsLoader::start() {
    firstIterationCounter = 0;
    secondIterationCounter = 0;
    restartCounter = 0;
    thirdIterationCounter = 0;
    // This holds for the whole game, not just while an ad is up: nothing in this class sets the
    // timeout back.
    world().device().setSleepTimeout(rt::Device::kNeverSleep);
}

// On any other platform the guarded operations return silently, with no log line and no notice.
bool AdsLoader::platformAllows() const {
    rt::Platform p = world().device().platform();
    return p == rt::Platform::Android || p == rt::Platform::IPhone;
}

// True is passed as the default, so ads stay on when the remote configuration has no value for the
// key.
bool AdsLoader::remoteAllows() const {
    return world().remote().getBool(kAdsStatus, true);
}

// The banner operations use the script's instance without a null test, so on Android and iPhone it
// must be set before they are called. Elsewhere the platform check returns first and the instance
// is not touched.
void AdsLoader::ShowBanner_Top() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_Top();
}
void AdsLoader::ShowBanner_TopLeft() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_TopLeft();
}
void AdsLoader::ShowBanner_TopRight() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_TopRight();
}
void AdsLoader::ShowBanner_Bottom() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_Bottom();
}
void AdsLoader::ShowBanner_BottomLeft() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_BottomLeft();
}
void AdsLoader::ShowBanner_BottomRight() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_BottomRight();
}
void AdsLoader::ShowBanner_Center() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner_Center();
}
void AdsLoader::HideBanner() {
    if (platformAllows()) MainAdNetworkScript::instance->HideBanner();
}
void AdsLoader::ShowBanner() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowBanner();
}
// Has no platform check, so it needs the script's instance on every platform.
void AdsLoader::DestroyBanners() {
    MainAdNetworkScript::instance->DestroyBanner();
}

// If the interstitial is not ready, the script calls ShowBackupNet_Interstitial, whose controller
// may call ShowVideoNet_VideoAd, so one request can try three networks.
void AdsLoader::ShowMainNet_Interstitial() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowInterstitial();
}
// The fallback here goes straight to ShowVideoNet_RewardedVideo; the backup network is not tried.
void AdsLoader::ShowMainNet_Rewarded() {
    if (platformAllows()) MainAdNetworkScript::instance->ShowRewardBasedVideo();
}
// ShowAd is static and is handed the world, so no instance is needed at this call.
void AdsLoader::ShowVideoNet_VideoAd() {
    if (platformAllows()) VideoAdNetworkAgent::ShowAd(world(), VideoAdNetworkAgent::kVideo);
}
void AdsLoader::ShowVideoNet_RewardedVideo() {
    if (platformAllows()) VideoAdNetworkAgent::ShowAd(world(), VideoAdNetworkAgent::kRewardedVideo);
}
void AdsLoader::ShowBackupNet_Banner() {
    if (!platformAllows()) return;
    try {
        // Uses the SDK object directly, so the banner does not depend on the controller's
        // instance. A failure is logged here and does not reach the caller.
        showBackupBanner(world().ads().get<rt::BackupAdNetwork>());
    } catch (const std::exception& e) {
        log().error(std::string("AdsLoader.ShowBackupNet_Banner: ") + e.what());
    }
}
void AdsLoader::ShowBackupNet_Interstitial() {
    if (platformAllows()) BackupAdNetworkController::instance->ShowInterstitial();
}
void AdsLoader::ShowBackupNet_Rewarded() {
    if (platformAllows()) BackupAdNetworkController::instance->ShowRewardedInterstitial();
}

// Returns the first component on this object that is an AdNetworkAgent and reports this id. The
// pointer is not owned by the caller, and a network component placed on another object is not
// found.
AdNetworkAgent* AdsLoader::network(std::string_view id) const {
    for (const auto& c : object().components())
        if (auto* agent = dynamic_cast<AdNetworkAgent*>(c.get()); agent && agent->network() == id)
            return agent;
    return nullptr;
}

// Turns a missing component into a failed check, which ends in the catch of rotate or FreeCash and
// is logged there.
AdNetworkAgent& AdsLoader::requireNetwork(std::string_view id) const {
    AdNetworkAgent* agent = network(id);
    RT_CHECK(agent, "no component drives " + std::string(id));
    return *agent;
}

// Runs one step of a rotation: asks the row's networks in order and stops at the first that shows.
// With the first table and counter 1, backup is asked, then main, then video; if main shows, video
// is not asked and the counter becomes 2.
void AdsLoader::rotate(int& counter, const Rotation& rotation, const char* name) {
    if (!remoteAllows()) return;
    // The counter indexes a table of three rows and is a public field, so a value outside 0 to 2
    // is turned away before it is used.
    if (counter < 0 || counter > 2) return;
    try {
        // A network that has nothing ready starts loading when asked, so being passed over
        // prepares it for a later step.
        for (std::string_view id : rotation[static_cast<size_t>(counter)])
            if (requireNetwork(id).showFullScreen()) break;
        // Advances even when no network showed an ad, and wraps from 2 to 0. An exception skips
        // this line, so the next call repeats the same step.
        counter = (counter + 1) % 3;
    } catch (const std::exception& e) {
        log().error(std::string("AdsLoader.") + name + ": " + e.what());
    }
}

void AdsLoader::First_Ads_Iteration() {
    rotate(firstIterationCounter, kFirstRotation, "First_Ads_Iteration");
}
void AdsLoader::Second_Ads_Iteration() {
    rotate(secondIterationCounter, kSecondRotation, "Second_Ads_Iteration");
}
void AdsLoader::Third_Ads_Iteration() {
    rotate(thirdIterationCounter, kThirdRotation, "Third_Ads_Iteration");
}

// Marks the reward as pending, then asks the backup network and the video network for a rewarded
// ad. It obeys the remote switch but has no platform check.
void AdsLoader::FreeCash() {
    try {
        if (!remoteAllows()) return;
        // Written before any ad is shown, because the reward receiver pays only while a request is
        // pending.
        world().prefs().setInt(key::kFreeCash, 1);
        for (std::string_view id : kFreeCashNetworks)
            if (requireNetwork(id).showRewarded()) return;
        // Reached only when neither network showed an ad; both have been asked by then.
        world().device().showNotice(notice::kNoVideo);
    } catch (const std::exception& e) {
        log().error(std::string("AdsLoader.FreeCash: ") + e.what());
    }
}

}  // namespace game
