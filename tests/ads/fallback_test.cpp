// The single-network chains: an interstitial request runs MainAdNetwork, BackupAdNetwork, then
// VideoAdNetwork; a rewarded request MainAdNetwork, VideoAdNetwork, then BackupAdNetwork and the
// notice. What each network is asked, the log lines, and errors caught on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/backup_ad_network_controller.h"
#include "ads/main_ad_network_script.h"
#include "ads/video_ad_network_agent.h"
#include "ads_world.h"
#include "fake_networks.h"

namespace ads_test {
namespace {

// Checks how an ad request falls from one network to the next, by comparing the recorded calls
// with a list computed from which networks are ready. The two chain functions are the model, and
// the Chains fixture puts the fakes into the matching state and drops what earlier steps recorded.
// Further tests make one named call throw and look for the logged error. The MainNetworkEvents
// tests use the sandbox networks instead of the fakes and judge by the log.
struct Ready {
    bool main, backup, video;
};

// Builds the expected calls, stopping at the first ready network. With only backup ready the list
// is main.isLoaded, main.destroy, main.load, backup.hasInterstitial, backup.showInterstitial, and
// video is not asked.
std::vector<std::string> interstitialChain(Ready r) {
    std::vector<std::string> calls{"main.isLoaded"};
    // The comma drops the iterator that insert returns and gives back the list itself. The main ad
    // is destroyed and loaded again after a show as well as after a miss.
    if (r.main) return calls.insert(calls.end(), {"main.show", "main.destroy", "main.load"}), calls;
    calls.insert(calls.end(), {"main.destroy", "main.load", "backup.hasInterstitial"});
    if (r.backup) return calls.push_back("backup.showInterstitial"), calls;
    // The backup network is told to preload before the request moves on, so that call comes ahead
    // of the video check even when video can show.
    calls.insert(calls.end(), {"backup.preloadInterstitial", "video.isReady video"});
    if (r.video) calls.push_back("video.show video");
    return calls;
}

// Here video comes before backup, the reverse of the interstitial order. With video and backup
// both ready, backup is not asked at all.
std::vector<std::string> rewardedChain(Ready r) {
    std::vector<std::string> calls{"rewarded.isLoaded"};
    if (r.main) return calls.insert(calls.end(), {"rewarded.show", "rewarded.load"}), calls;
    calls.insert(calls.end(), {"rewarded.load", "video.isReady rewardedVideo"});
    if (r.video) return calls.push_back("video.show rewardedVideo"), calls;
    calls.push_back("backup.hasRewarded");
    // Backup is the last step, so when it has nothing it is asked to load an ad for a later
    // request.
    calls.push_back(r.backup ? "backup.showRewarded" : "backup.loadRewarded");
    return calls;
}

class Chains : public ::testing::Test {
protected:
    // The fakes have to be in the world before start, because starting already calls the networks.
    // Members are built in declaration order, so ads exists when fakes receives its world, and
    // both exist when this body runs.
    Chains() : fakes(ads.world) { ads.start(); }
    // Sets the three flags of one ad kind and leaves those of the other kind as they were.
    void prepare(Ready r, bool rewarded) {
        (rewarded ? fakes.main->rewarded->loaded : fakes.main->interstitial->loaded) = r.main;
        (rewarded ? fakes.backup->rewardedReady : fakes.backup->interstitialReady) = r.backup;
        (rewarded ? fakes.video->rewardedReady : fakes.video->videoReady) = r.video;
        // A rewarded chain that finds nothing leaves this flag true, and a stale true would spoil
        // the check at the end of the next case.
        game::BackupAdNetworkController::instance->IsPreloadingRewardedVideo = false;
        // Drops the calls made at start and by the previous case, so the list holds one request.
        fakes.calls.list.clear();
        ads.world.log().clear();
    }
    AdsWorld ads;
    Fakes fakes;
};

TEST_F(Chains, AnInterstitialRequestFallsThroughTheNetworksInOrder) {
    for (int mask = 0; mask < 8; ++mask) {
        // Bit 0 is main, bit 1 backup and bit 2 video. Mask 6 therefore means backup and video are
        // ready: backup shows and video is not asked.
        Ready r{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        SCOPED_TRACE("mask " + std::to_string(mask));
        prepare(r, false);
        ads.ads().ShowMainNet_Interstitial();
        EXPECT_EQ(fakes.calls.list, interstitialChain(r));
        EXPECT_EQ(ads.world.log().contains("Interstitial is not ready yet"), !r.main);
        // The backup step logs this line whether or not it has an ad, so it appears whenever main
        // is not ready.
        EXPECT_EQ(ads.world.log().contains("Showing interstitial ad"), !r.main);
        // This line needs the chain to reach video and find it ready, which happens for mask 4
        // alone.
        EXPECT_EQ(ads.world.log().contains("Showing ad now..."), !r.main && !r.backup && r.video);
    }
}

TEST_F(Chains, ARewardedRequestFallsThroughTheNetworksAndEndsWithTheNotice) {
    for (int mask = 0; mask < 8; ++mask) {
        Ready r{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        SCOPED_TRACE("mask " + std::to_string(mask));
        // prepare does not clear the notices, so the count from before the request is the base for
        // comparison.
        size_t noticesBefore = ads.world.device().notices().size();
        prepare(r, true);
        ads.ads().ShowMainNet_Rewarded();
        EXPECT_EQ(fakes.calls.list, rewardedChain(r));
        EXPECT_EQ(ads.world.log().contains("Reward based video ad is not ready yet"), !r.main);
        // True for mask 0 only, the one case that adds a notice and leaves the backup network
        // preloading.
        bool none = !r.main && !r.video && !r.backup;
        EXPECT_EQ(ads.world.device().notices().size(), noticesBefore + (none ? 1 : 0));
        if (none) {
            EXPECT_EQ(ads.world.device().notices().back(), "Sorry! No Video Available.");
        }
        EXPECT_EQ(game::BackupAdNetworkController::instance->IsPreloadingRewardedVideo, none);
    }
}

TEST_F(Chains, TheBackupStepLogsBeforeTheMainStepGivesUp) {
    prepare({false, false, false}, false);
    ads.ads().ShowMainNet_Interstitial();
    const auto& lines = ads.world.log().lines();
    // Gives the index of the first line with exactly this text, or -1 when there is none.
    auto at = [&](const char* text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    };
    // Rules out -1 for the first line. If the second line were absent, its -1 would make the next
    // comparison fail, so both must be present.
    EXPECT_GE(at("Showing interstitial ad"), 0);
    EXPECT_LT(at("Showing interstitial ad"), at("Interstitial is not ready yet"));
}

TEST_F(Chains, EachStepPassesThePlatformGateAgain) {
    // Off a phone the chain has nothing to pass to; the first step itself is gated at the orchestrator.
    prepare({false, false, true}, false);
    // The platform changes after start, so the set-up calls have already been made and cleared by
    // prepare.
    ads.world.device().setPlatform(rt::Platform::Linux);
    // Called on the script directly, because AdsLoader would stop the request at its own gate.
    // Video is ready, yet neither it nor backup is asked.
    game::MainAdNetworkScript::instance->ShowInterstitial();
    EXPECT_EQ(fakes.calls.list, (std::vector<std::string>{"main.isLoaded", "main.destroy", "main.load"}));
    EXPECT_TRUE(ads.world.log().contains("Interstitial is not ready yet"));
}

TEST_F(Chains, ABrokenNetworkIsCaughtLoggedAndPlayGoesOn) {
    // throwOn has to equal a recorded name in full. The prefix of logged names the place that
    // caught the error, which can differ from the method called: a failing backup.hasRewarded is
    // reported by the controller in one case and by AdsLoader.FreeCash in another.
    struct Case {
        const char* throwOn;
        void (game::AdsLoader::*call)();
        const char* logged;
    };
    const Case cases[] = {
        {"backup.hasInterstitial", &game::AdsLoader::ShowBackupNet_Interstitial,
         "BackupAdNetworkController.ShowInterstitial: the SDK broke in backup.hasInterstitial"},
        {"backup.hasRewarded", &game::AdsLoader::ShowBackupNet_Rewarded,
         "BackupAdNetworkController.ShowRewardedInterstitial: the SDK broke in backup.hasRewarded"},
        {"backup.showBanner", &game::AdsLoader::ShowBackupNet_Banner,
         "AdsLoader.ShowBackupNet_Banner: the SDK broke in backup.showBanner"},
        {"video.isReady rewardedVideo", &game::AdsLoader::ShowVideoNet_RewardedVideo,
         "VideoAdNetworkAgent.ShowAd: the SDK broke in video.isReady rewardedVideo"},
        {"backup.hasRewarded", &game::AdsLoader::FreeCash,
         "AdsLoader.FreeCash: the SDK broke in backup.hasRewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        prepare({false, false, false}, false);
        fakes.calls.throwOn = c.throwOn;
        // The inner parentheses are needed because a call binds tighter than the .* operator.
        EXPECT_NO_THROW((ads.ads().*c.call)());
        EXPECT_TRUE(logged(ads.world, rt::LogLevel::Error, c.logged));
    }
    fakes.calls.throwOn.clear();
    ads.world.tick(kFrame);
    ads.ads().ShowBackupNet_Interstitial();
    // The list was last cleared before the FreeCash case, which broke at backup.hasRewarded, so
    // this name comes from the request just made.
    EXPECT_TRUE(fakes.calls.saw("backup.hasInterstitial"));
}

// Called directly, the "video" placement is the end of the line: one readiness check, no other
// network and no notice. The "rewardedVideo" placement would go on to backup.
TEST_F(Chains, TheVideoPlacementAloneEndsQuietlyWhenNotReady) {
    prepare({false, false, false}, false);
    game::VideoAdNetworkAgent::ShowAd(ads.world, "video");
    EXPECT_TRUE(game::VideoAdNetworkAgent::isNative);
    EXPECT_EQ(fakes.calls.list, std::vector<std::string>{"video.isReady video"});
    EXPECT_TRUE(ads.world.device().notices().empty());
}

TEST(MainNetworkEvents, EveryEventOfItsThreeAdsIsLogged) {
    AdsWorld ads;
    ads.start();
    // Lets the loads begun at start finish, so that the shows below have an ad to show.
    ads.settle();
    ads.ads().ShowBanner_Bottom();
    ads.settle();
    // The player taps the banner, then the interstitial and the rewarded video.
    for (const auto& b : ads.sandbox().banners())
        if (b->network == rt::AdNetworkId::Main) b->onClick();
    ads.world.tick(kFrame);
    ads.ads().ShowMainNet_Interstitial();
    ads.world.tick(kFrame);
    // The tap comes one frame after the show, while the ad is still up; settle then lets it run to
    // its close.
    ads.sandbox().clickFullScreen();
    ads.settle();
    ads.ads().ShowMainNet_Rewarded();
    ads.world.tick(kFrame);
    ads.sandbox().clickFullScreen();
    ads.settle();
    for (const char* line :
         {"HandleAdLoaded event received", "HandleAdOpened event received", "HandleAdClosed event received",
          "HandleAdLeftApplication event received", "HandleInterstitialLoaded event received",
          "HandleInterstitialOpened event received", "HandleInterstitialClosed event received",
          "HandleInterstitialLeftApplication event received", "HandleRewardBasedVideoLoaded event received",
          "HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
          "HandleRewardBasedVideoRewarded event received for 10 coins",
          "HandleRewardBasedVideoClosed event received",
          "HandleRewardBasedVideoLeftApplication event received"}) {
        EXPECT_TRUE(logged(ads.world, rt::LogLevel::Info, line)) << line;
    }
}

TEST(MainNetworkEvents, LoadFailuresCarryTheNetworksMessageAndAreNotRetried) {
    struct Case {
        const char* name;
        bool online;
        const char* message;
    };
    for (const Case& c : {Case{"no fill", true, "No fill"}, Case{"offline", false, "Network error"}}) {
        SCOPED_TRACE(c.name);
        AdsWorld ads;
        for (auto kind : {rt::AdKind::Interstitial, rt::AdKind::Rewarded})
            ads.sandbox().settings().of(rt::AdNetworkId::Main, kind).fills = c.online ? false : true;
        // Set before start, because the first loads are made there.
        if (!c.online) ads.world.device().setReachability(rt::Reachability::NotReachable);
        ads.start();
        ads.settle();
        // A second wait gives a retry time to appear; the counts below must still be exactly 1.
        ads.settle();
        std::string interstitial =
            std::string("HandleInterstitialFailedToLoad event received with message: ") + c.message;
        std::string rewarded =
            std::string("HandleRewardBasedVideoFailedToLoad event received with message: ") + c.message;
        EXPECT_EQ(countLines(ads.world, interstitial), 1);
        EXPECT_EQ(countLines(ads.world, rewarded), 1);
    }
}

}  // namespace
}  // namespace ads_test
