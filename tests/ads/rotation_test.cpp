// The three rotations: which network is asked at each step of each rotation, with every combination
// of networks that have an ad ready, and what each network is asked for when it has none.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ads/main_ad_network_script.h"
#include "ads_world.h"
#include "fake_networks.h"

namespace ads_test {
namespace {

using Rotation = void (game::AdsLoader::*)();

// Compares the calls each rotation makes with a small model of the rule it follows: ask the
// networks in the order of the current step, stop at the first that shows an ad, and request a new
// one from those that had none. A table gives the three orders of each rotation, and
// expectedCalls() turns an order and a set of ready networks into the exact call list. The fixture
// tests use recording fakes, whose list setReady() clears before a call. The last tests use the
// sandbox instead, where loads take time and a shown ad is used up.
struct RotationCase {
    const char* name;
    Rotation call;
    // A pointer to the member, so that one loop can set and read the counter belonging to
    // whichever rotation it runs.
    int game::AdsLoader::*counter;
    std::array<std::string, 3> order[3];  // by counter value
};

// The order each rotation asks the networks in, step by step.
const RotationCase kRotations[] = {
    {"First_Ads_Iteration",
     &game::AdsLoader::First_Ads_Iteration,
     &game::AdsLoader::firstIterationCounter,
     {{"Main", "Backup", "Video"}, {"Backup", "Main", "Video"}, {"Video", "Backup", "Main"}}},
    {"Second_Ads_Iteration",
     &game::AdsLoader::Second_Ads_Iteration,
     &game::AdsLoader::secondIterationCounter,
     {{"Backup", "Main", "Video"}, {"Main", "Backup", "Video"}, {"Video", "Backup", "Main"}}},
    {"Third_Ads_Iteration",
     &game::AdsLoader::Third_Ads_Iteration,
     &game::AdsLoader::thirdIterationCounter,
     {{"Video", "Backup", "Main"}, {"Backup", "Main", "Video"}, {"Main", "Backup", "Video"}}},
};

// One value both sets up the fakes and feeds the expected list, so the two sides cannot disagree
// about which networks are ready.
struct Ready {
    bool main, backup, video;
    bool of(const std::string& network) const {
        return network == "Main" ? main : network == "Backup" ? backup : video;
    }
};

// What the game must ask of the networks: each tried in turn until one shows its ad; those that had
// none are asked for the next one (VideoAdNetwork loads by itself, so it is asked for nothing).
std::vector<std::string> expectedCalls(const std::array<std::string, 3>& order, Ready ready) {
    std::vector<std::string> calls;
    for (const std::string& network : order) {
        if (network == "Main") {
            calls.push_back("main.isLoaded");
            // The comma expression adds the show and then returns the list. Returning here
            // matters: networks later in the order must not be asked once an ad has shown.
            if (ready.main) return calls.push_back("main.show"), calls;
            // The used or failed ad is destroyed before the next one is loaded, and both calls
            // come before the next network is asked.
            calls.insert(calls.end(), {"main.destroy", "main.load"});
        } else if (network == "Backup") {
            calls.push_back("backup.hasInterstitial");
            if (ready.backup) return calls.push_back("backup.showInterstitial"), calls;
            calls.push_back("backup.preloadInterstitial");
        } else {
            calls.push_back("video.isReady video");
            // Shown through VideoAdNetworkAgent.ShowAd, which looks again before it shows.
            if (ready.video)
                return calls.insert(calls.end(), {"video.isReady video", "video.show video"}), calls;
        }
    }
    // Reached only when no network was ready. For Main, Backup, Video that gives six calls: three
    // for Main, two for Backup and one for Video.
    return calls;
}

std::string describe(Ready r) {
    return std::string("ready:") + (r.main ? " Main" : "") + (r.backup ? " Backup" : "") +
           (r.video ? " Video" : "") + (!r.main && !r.backup && !r.video ? " none" : "");
}

class RotationTest : public ::testing::Test {
protected:
    // The fakes replace the networks before start(), so the components set themselves up against
    // the fakes.
    RotationTest() : fakes(ads.world) { ads.start(); }
    void setReady(Ready r) {
        fakes.main->interstitial->loaded = r.main;
        fakes.backup->interstitialReady = r.backup;
        fakes.video->videoReady = r.video;
        // Cleared last, so that a test sees only the calls made after this setup.
        fakes.calls.list.clear();
    }
    // Must stay declared before fakes: members are constructed in declaration order, and the fakes
    // are built from this world.
    AdsWorld ads{rt::Platform::Linux};
    Fakes fakes;
};

TEST_F(RotationTest, EachStepAsksTheNetworksInItsOrderWithEveryCombinationOfReadyNetworks) {
    for (const RotationCase& rotation : kRotations)
        for (int counter = 0; counter < 3; ++counter)
            for (int mask = 0; mask < 8; ++mask) {
                // One bit for each network: 1 is Main, 2 is Backup, 4 is Video. Mask 5 therefore
                // makes Main and Video ready and leaves Backup empty.
                Ready ready{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
                SCOPED_TRACE(std::string(rotation.name) + " at step " + std::to_string(counter) + ", " +
                             describe(ready));
                // Set directly, so each of the 3 x 3 x 8 = 72 combinations is independent of the
                // step the previous one left behind.
                ads.ads().*rotation.counter = counter;
                setReady(ready);
                (ads.ads().*rotation.call)();
                EXPECT_EQ(fakes.calls.list, expectedCalls(rotation.order[counter], ready));
                // The step advances whether or not an ad was shown, and wraps from 2 to 0.
                EXPECT_EQ(ads.ads().*rotation.counter, (counter + 1) % 3);
            }
}

TEST_F(RotationTest, FromAFreshStartTheFirstRotationLeadsWithEachNetworkInTurn) {
    // The fourth entry repeats the first, which checks the wrap after three calls.
    const char* firstAsked[] = {"main.isLoaded", "backup.hasInterstitial", "video.isReady video",
                                "main.isLoaded"};
    for (const char* expected : firstAsked) {
        setReady({false, false, false});
        ads.ads().First_Ads_Iteration();
        // front() on an empty vector is undefined, so the test has to stop here if nothing was
        // asked.
        ASSERT_FALSE(fakes.calls.list.empty());
        EXPECT_EQ(fakes.calls.list.front(), expected);
    }
}

TEST_F(RotationTest, TheRotationsKeepTheirOwnSteps) {
    ads.ads().Second_Ads_Iteration();
    ads.ads().Second_Ads_Iteration();
    ads.ads().Third_Ads_Iteration();
    EXPECT_EQ(ads.ads().firstIterationCounter, 0);
    // Two calls take this counter from 0 to 2, while the single call of the third rotation takes
    // its own from 0 to 1.
    EXPECT_EQ(ads.ads().secondIterationCounter, 2);
    EXPECT_EQ(ads.ads().thirdIterationCounter, 1);
    EXPECT_EQ(ads.ads().restartCounter, 0);
}

TEST_F(RotationTest, WithAdsSwitchedOffRemotelyNothingIsShownOrRequestedAndTheStepStays) {
    ads.world.remote().set("AdsStatus", false);
    for (const RotationCase& rotation : kRotations) {
        SCOPED_TRACE(rotation.name);
        setReady({true, true, true});
        (ads.ads().*rotation.call)();
        // All the networks have an ad, so an empty list shows that the switch is checked before
        // any of them is asked.
        EXPECT_TRUE(fakes.calls.list.empty());
        EXPECT_EQ(ads.ads().*rotation.counter, 0);
    }
    // The switch is read on each call, so turning it back on works without a restart. The first
    // rotation is still at step 0 and finds MainAdNetwork ready.
    ads.world.remote().set("AdsStatus", true);
    ads.ads().First_Ads_Iteration();
    EXPECT_TRUE(fakes.calls.saw("main.show"));
}

TEST_F(RotationTest, AStepOutsideTheCycleDoesNothing) {
    // -1 and 3 lie just outside the valid steps 0 to 2. The counter is left as it is, neither
    // wrapped nor reset.
    for (int odd : {-1, 3, 17}) {
        ads.ads().firstIterationCounter = odd;
        setReady({true, true, true});
        ads.ads().First_Ads_Iteration();
        EXPECT_TRUE(fakes.calls.list.empty());
        EXPECT_EQ(ads.ads().firstIterationCounter, odd);
    }
}

TEST_F(RotationTest, ABrokenNetworkIsLoggedAndTheStepStays) {
    // The fake throws at this call. The rotation must catch the exception, since it would
    // otherwise end the test, and must do so before the counter moves.
    fakes.calls.throwOn = "backup.hasInterstitial";
    ads.ads().Second_Ads_Iteration();  // BackupAdNetwork first
    EXPECT_EQ(ads.ads().secondIterationCounter, 0);
    EXPECT_TRUE(ads.world.log().contains(rt::LogLevel::Error,
                                         "AdsLoader.Second_Ads_Iteration: the SDK broke in "
                                         "backup.hasInterstitial"));
    // Play goes on: the next call tries again from the same step.
    fakes.calls.throwOn.clear();
    setReady({false, true, false});
    ads.ads().Second_Ads_Iteration();
    EXPECT_TRUE(fakes.calls.saw("backup.showInterstitial"));
    EXPECT_EQ(ads.ads().secondIterationCounter, 1);
}

TEST_F(RotationTest, WithoutMainAdNetworkScriptTheRotationFailsSafely) {
    ads.world.destroy(*game::MainAdNetworkScript::instance);
    // Gives the world a frame to carry out the destruction before the rotation runs.
    ads.world.tick(kFrame);
    ads.ads().First_Ads_Iteration();  // MainAdNetwork first
    EXPECT_EQ(ads.ads().firstIterationCounter, 0);
    EXPECT_TRUE(ads.world.log().contains(rt::LogLevel::Error, "AdsLoader.First_Ads_Iteration:"));
}

TEST(RotationSandbox, WithNothingReadyTheStepAdvancesAndTheNetworksAreAskedForAds) {
    AdsWorld ads(rt::Platform::Linux);
    for (auto network : {rt::AdNetworkId::Main, rt::AdNetworkId::Backup, rt::AdNetworkId::Video})
        ads.sandbox().settings().of(network, rt::AdKind::Interstitial).fills = false;
    // A rotation asks VideoAdNetwork for its video placement, a different ad kind from the
    // interstitials switched off above.
    ads.sandbox().settings().of(rt::AdNetworkId::Video, rt::AdKind::Video).fills = false;
    ads.start();
    ads.settle();
    // Switched on only after the start-up loads have failed, so any ad that appears later comes
    // from the requests the rotation makes.
    ads.sandbox().settings().of(rt::AdNetworkId::Main, rt::AdKind::Interstitial).fills = true;
    ads.sandbox().settings().of(rt::AdNetworkId::Backup, rt::AdKind::Interstitial).fills = true;

    ads.ads().First_Ads_Iteration();
    EXPECT_EQ(ads.ads().firstIterationCounter, 1);
    EXPECT_TRUE(ads.sandbox().shows().empty());
    // Both requests fill a moment later: the next rotation finds them.
    ads.settle();
    EXPECT_TRUE(game::MainAdNetworkScript::instance->interstitial->isLoaded());
    EXPECT_TRUE(ads.world.ads().get<rt::BackupAdNetwork>().hasPreloadedInterstitial());
    ads.ads().First_Ads_Iteration();  // BackupAdNetwork first
    EXPECT_EQ(ads.sandbox().shownCount(rt::AdNetworkId::Backup, rt::AdKind::Interstitial), 1);
}

TEST(RotationSandbox, AnInterstitialShownByARotationIsReplacedOnlyWhenALaterTryFindsItUsed) {
    AdsWorld ads;
    ads.start();
    ads.settle();
    auto& main = *game::MainAdNetworkScript::instance;
    ads.ads().First_Ads_Iteration();  // MainAdNetwork first, and it has one
    EXPECT_EQ(ads.sandbox().shownCount(rt::AdNetworkId::Main, rt::AdKind::Interstitial), 1);
    ads.settle();
    // The rotation does not request a replacement after a successful show, so the slot stays empty
    // even after the ad has closed.
    EXPECT_EQ(main.interstitial->status(), "empty");
    // The first call moved the step to 1, where BackupAdNetwork leads and would show its ad before
    // MainAdNetwork was asked. Going back to 0 makes the rotation look at the used ad.
    ads.ads().firstIterationCounter = 0;
    ads.ads().First_Ads_Iteration();  // finds it used up, asks for the next, shows BackupAdNetwork's
    EXPECT_EQ(main.interstitial->status(), "loading");
    EXPECT_EQ(ads.sandbox().shownCount(rt::AdNetworkId::Backup, rt::AdKind::Interstitial), 1);
}

TEST(RotationSandbox, AnInterstitialShownDirectlyIsReplacedAtOnce) {
    AdsWorld ads;
    ads.start();
    ads.settle();
    ads.ads().ShowMainNet_Interstitial();
    EXPECT_EQ(ads.sandbox().shownCount(rt::AdNetworkId::Main, rt::AdKind::Interstitial), 1);
    // Read without another settle(): the replacement is requested within the call itself, unlike a
    // show made by a rotation.
    EXPECT_EQ(game::MainAdNetworkScript::instance->interstitial->status(), "loading");
}

}  // namespace
}  // namespace ads_test
