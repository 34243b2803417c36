// The platform gate of the banner and single-network operations, and what the orchestrator does at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.h"
#include "fake_networks.h"

namespace ads_test {
namespace {

// Checks which network calls each orchestrator operation causes, using fakes that write every call
// to one shared list. The gate test runs a table of operations on five platforms and compares the
// whole list, so a missing, extra or reordered call fails. The later tests look at start-up: the
// counters, the sleep setting and the calls each network component makes. Fakes must be in place
// before start(), and the list must be cleared after it wherever start-up calls are not wanted.
struct Operation {
    const char* name;
    void (game::AdsLoader::*call)();
    std::vector<std::string> calls;  // what the networks are asked, on a phone, with nothing ready
    // True by default, so a row mentions it only to opt out. DestroyBanners does, and so must
    // reach the banner on desktop platforms too.
    bool gated = true;
};

// With nothing ready, each list shows the whole fallback chain. ShowMainNet_Interstitial, for
// example, finds no ad at MainAdNetwork, replaces it with a new load, does the same at
// BackupAdNetwork and ends with VideoAdNetwork. ShowBackupNet_Rewarded stops after its own
// network.
const Operation kOperations[] = {
    {"ShowBanner_Top",
     &game::AdsLoader::ShowBanner_Top,
     {"banner.destroy", "banner.load", "banner.position Top"}},
    {"HideBanner", &game::AdsLoader::HideBanner, {"banner.hide"}},
    {"ShowBanner", &game::AdsLoader::ShowBanner, {"banner.show"}},
    {"DestroyBanners", &game::AdsLoader::DestroyBanners, {"banner.destroy"}, false},
    {"ShowMainNet_Interstitial",
     &game::AdsLoader::ShowMainNet_Interstitial,
     {"main.isLoaded", "main.destroy", "main.load", "backup.hasInterstitial", "backup.preloadInterstitial",
      "video.isReady video"}},
    {"ShowMainNet_Rewarded",
     &game::AdsLoader::ShowMainNet_Rewarded,
     {"rewarded.isLoaded", "rewarded.load", "video.isReady rewardedVideo", "backup.hasRewarded",
      "backup.loadRewarded"}},
    {"ShowVideoNet_VideoAd", &game::AdsLoader::ShowVideoNet_VideoAd, {"video.isReady video"}},
    {"ShowVideoNet_RewardedVideo",
     &game::AdsLoader::ShowVideoNet_RewardedVideo,
     {"video.isReady rewardedVideo", "backup.hasRewarded", "backup.loadRewarded"}},
    {"ShowBackupNet_Banner",
     &game::AdsLoader::ShowBackupNet_Banner,
     {"backup.bannerPosition centre bottom", "backup.showBanner"}},
    {"ShowBackupNet_Interstitial",
     &game::AdsLoader::ShowBackupNet_Interstitial,
     {"backup.hasInterstitial", "backup.preloadInterstitial", "video.isReady video"}},
    {"ShowBackupNet_Rewarded",
     &game::AdsLoader::ShowBackupNet_Rewarded,
     {"backup.hasRewarded", "backup.loadRewarded"}},
};

TEST(PlatformGate, BannerAndSingleNetworkOperationsRunOnlyOnAndroidAndIPhone) {
    struct Platform {
        rt::Platform platform;
        bool phone;
    };
    const Platform platforms[] = {{rt::Platform::Linux, false},
                                  {rt::Platform::Windows, false},
                                  {rt::Platform::MacOS, false},
                                  {rt::Platform::Android, true},
                                  {rt::Platform::IPhone, true}};
    for (const Platform& p : platforms) {
        AdsWorld ads(p.platform);
        Fakes fakes(ads.world);
        ads.start();
        for (const Operation& op : kOperations) {
            SCOPED_TRACE(std::string(op.name) + " on " + std::string(rt::platformName(p.platform)));
            // Drops the calls of start() and of the previous operation, which share this list, so
            // the comparison covers one operation alone.
            fakes.calls.list.clear();
            (ads.ads().*op.call)();
            // A gated operation on a desktop platform must make no call at all. On Linux,
            // HideBanner expects an empty list, while DestroyBanners still expects its one call.
            EXPECT_EQ(fakes.calls.list, p.phone || !op.gated ? op.calls : std::vector<std::string>{});
        }
    }
}

TEST(PlatformGate, TheRotationsAndFreeCashRunEverywhere) {
    AdsWorld ads(rt::Platform::Linux);
    Fakes fakes(ads.world);
    ads.start();
    fakes.calls.list.clear();
    ads.ads().Third_Ads_Iteration();
    // The third rotation starts with VideoAdNetwork, so this call proves that the rotation passed
    // the platform check on Linux.
    EXPECT_TRUE(fakes.calls.saw("video.isReady video"));
    ads.ads().FreeCash();
    EXPECT_TRUE(fakes.calls.saw("backup.hasRewarded"));
}

TEST(AdsLoaderStart, ZeroesTheStepsAndKeepsTheScreenAwake) {
    AdsWorld ads;
    // Starts from a different value, so the check below can pass only if start() changed the
    // timeout.
    ads.world.device().setSleepTimeout(30);
    ads.start();
    EXPECT_EQ(ads.world.device().sleepTimeout(), rt::Device::kNeverSleep);
    EXPECT_EQ(ads.ads().firstIterationCounter, 0);
    EXPECT_EQ(ads.ads().secondIterationCounter, 0);
    EXPECT_EQ(ads.ads().thirdIterationCounter, 0);
    EXPECT_EQ(ads.ads().restartCounter, 0);
}

TEST(NetworkStart, EachComponentSetsItsNetworkUp) {
    AdsWorld ads;
    Fakes fakes(ads.world);
    ads.start();
    // The order is part of the check, across the components and within each one. BackupAdNetwork
    // needs its key before it is initialised, and its first ads are requested after that.
    const std::vector<std::string> expected = {
        "main.init",
        "rewarded.load",
        "main.destroy",
        "main.load",   // MainAdNetworkScript
        "video.init",  // VideoAdNetworkAgent
        "backup.key",
        "backup.init",
        "backup.listener AdsManager",
        "backup.user demo_user",
        "backup.preloadInterstitial",
        "backup.loadRewarded",  // BackupAdNetworkController
    };
    EXPECT_EQ(fakes.calls.list, expected);
}

TEST(NetworkStart, VideoAdNetworkIsLeftAloneWhenUnsupportedOrAlreadyUp) {
    struct Case {
        bool supported, initialised;
        const char* warning;
    };
    // Each row gives one reason to skip the initialisation. The second keeps the platform
    // supported, so only the initialised flag can stop it.
    const Case cases[] = {{false, false, "VideoAdNetwork is not supported on this platform"},
                          {true, true, "VideoAdNetwork is already initialised"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        AdsWorld ads;
        Fakes fakes(ads.world);
        fakes.video->supported = c.supported;
        fakes.video->initialised = c.initialised;
        ads.start();
        // Logged in both cases, so the pre-check message does not depend on which way the decision
        // goes.
        EXPECT_TRUE(ads.world.log().contains(rt::LogLevel::Info, "VideoAdNetwork pre-check"));
        EXPECT_TRUE(logged(ads.world, rt::LogLevel::Warning, c.warning));
        EXPECT_FALSE(fakes.calls.saw("video.init"));
    }
}

TEST(NetworkStart, VideoAdNetworkReportsHowLongItsInitialisationTook) {
    AdsWorld ads;
    ads.start();
    // start() only begins the initialisation; it completes on a later frame, during settle().
    EXPECT_FALSE(ads.world.ads().get<rt::VideoAdNetwork>().isInitialized());
    ads.settle();
    EXPECT_TRUE(ads.world.ads().get<rt::VideoAdNetwork>().isInitialized());
    // Either text is accepted because completion is noticed on a frame: a delay of half a second
    // can be measured slightly long and be rounded up to 0.6.
    EXPECT_TRUE(ads.world.log().contains("VideoAdNetwork initialised after 0.5 seconds") ||
                ads.world.log().contains("VideoAdNetwork initialised after 0.6 seconds"));
}

}  // namespace
}  // namespace ads_test
