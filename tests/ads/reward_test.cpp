// Reward payment: 100 per pending free-cash request, once, whichever network sends the reward and
// however often it sends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/backup_ad_network_controller.h"
#include "ads/on_rewarded_complete.h"
#include "ads/video_ad_network_agent.h"
#include "ads_world.h"
#include "fake_networks.h"
#include "progress/keys.h"

namespace ads_test {
namespace {

using rt::AdKind;
using rt::AdNetworkId;

// Checks that cash is paid only against a request stored as 1 under kFreeCash, and that paying
// sets it back to 0. The tests come at this rule from three sides: GiveReward called directly,
// simulated ads shown through AdsLoader, and results or event texts handed straight to the network
// handlers. Each case builds its own AdsWorld, calls start() before it uses the game's instances,
// and reads the outcome back through cash() and pending(). Where a simulated ad is shown, one
// settle() before the show lets it load and another afterwards lets its result arrive.
TEST(GiveReward, PaysOnlyWhileARequestIsPending) {
    struct Case {
        const char* name;
        int flag;  // -1: never stored
        // Expected after one call: with 40 in the bank, a flag of 1 gives 140 and drops to 0,
        // while a flag of 2 is no request, so flag and cash both stay.
        int flagAfter, cashAfter;
    };
    const Case cases[] = {
        {"no request ever", -1, 0, 40},
        {"no request pending", 0, 0, 40},
        {"a request pending", 1, 0, 140},
        {"a flag that is not 1", 2, 2, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld ads;
        ads.start();
        ads.world.prefs().setInt(game::key::kTotalEarning, 40);
        // For -1 the write is skipped, so the key is truly absent, which is not the same as a
        // stored 0.
        if (c.flag >= 0) ads.world.prefs().setInt(game::key::kFreeCash, c.flag);
        game::OnRewardedComplete::instance->GiveReward();
        EXPECT_EQ(pending(ads.world), c.flagAfter);
        EXPECT_EQ(cash(ads.world), c.cashAfter);
        // pending() gives 0 both for a missing key and for a stored 0, so this separate check is
        // what shows that GiveReward does not create the key.
        EXPECT_EQ(ads.world.prefs().hasKey(game::key::kFreeCash), c.flag >= 0);
        // A second reward for the same request pays nothing.
        game::OnRewardedComplete::instance->GiveReward();
        // The total stays at 140, not 240, because the first call has already cleared the flag.
        EXPECT_EQ(cash(ads.world), c.cashAfter);
    }
}

// Each network's rewarded ad, watched to the end after a request, sending its reward twice.
struct Source {
    const char* name;
    // Network and kind select the sandbox settings and the shown count, so they must name the same
    // ad that show starts; otherwise a test would configure one ad and watch another.
    AdNetworkId network;
    AdKind kind;
    // Takes the loader as an argument because the table outlives the AdsWorld that each case
    // creates.
    std::function<void(game::AdsLoader&)> show;
    const char* rewardLine;  // what the game logs for each reward event
};

const Source kSources[] = {
    {"MainAdNetwork rewarded video", AdNetworkId::Main, AdKind::Rewarded,
     [](game::AdsLoader& a) { a.ShowMainNet_Rewarded(); },
     "HandleRewardBasedVideoRewarded event received for 10 coins"},
    {"VideoAdNetwork rewardedVideo", AdNetworkId::Video, AdKind::RewardedVideo,
     [](game::AdsLoader& a) { a.ShowVideoNet_RewardedVideo(); }, "The ad was successfully shown."},
    {"BackupAdNetwork rewarded interstitial", AdNetworkId::Backup, AdKind::RewardedInterstitial,
     [](game::AdsLoader& a) { a.ShowBackupNet_Rewarded(); }, "Rewarded 10 coins"},
};

TEST(RewardSources, EachPaysOncePerRequestEvenWhenItSendsTheRewardTwice) {
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        AdsWorld ads;
        // One show now sends two reward events. The first finds the flag at 1 and pays 100; the
        // second finds 0, so the total below is 100 and not 200.
        ads.sandbox().settings().of(source.network, source.kind).rewardEvents = 2;
        ads.start();
        ads.settle();
        ads.world.prefs().setInt(game::key::kFreeCash, 1);
        source.show(ads.ads());
        EXPECT_EQ(ads.sandbox().shownCount(source.network, source.kind), 1);
        ads.settle();
        EXPECT_EQ(cash(ads.world), 100);
        EXPECT_EQ(pending(ads.world), 0);
        // At least one line is asked for, so the test does not fix how often a repeated event is
        // logged.
        EXPECT_GE(countLines(ads.world, source.rewardLine), 1);
    }
}

TEST(RewardSources, NoneOfThemPaysWithoutARequest) {
    for (const Source& source : kSources) {
        SCOPED_TRACE(source.name);
        AdsWorld ads;
        ads.start();
        ads.settle();
        source.show(ads.ads());
        ads.settle();
        // The logged line shows that the reward did arrive, so the cash of 0 comes from the
        // missing request and not from an ad that never ran.
        EXPECT_TRUE(ads.world.log().contains(source.rewardLine));
        EXPECT_EQ(cash(ads.world), 0);
    }
}

TEST(RewardSources, ASkippedOrFailedShowPaysNothingAndTheRequestStaysPending) {
    for (rt::AdOutcome outcome : {rt::AdOutcome::Skipped, rt::AdOutcome::Failed})
        for (const Source& source : kSources) {
            SCOPED_TRACE(std::string(source.name) + ", " + std::string(rt::adOutcomeName(outcome)));
            AdsWorld ads;
            ads.sandbox().settings().of(source.network, source.kind).outcome = outcome;
            ads.start();
            ads.settle();
            ads.world.prefs().setInt(game::key::kFreeCash, 1);
            source.show(ads.ads());
            ads.settle();
            EXPECT_EQ(cash(ads.world), 0);
            // The request survives a show that earned nothing, which leaves it for a later ad to
            // pay.
            EXPECT_EQ(pending(ads.world), 1);
        }
}

TEST(RewardSources, TheAmountTheNetworkReportsIsOnlyLogged) {
    AdsWorld ads;
    // An amount unlike 100 tells the two apart: paying what the network reports could not give the
    // 100 expected below.
    ads.sandbox().settings().rewardAmount = 2.5f;
    ads.sandbox().settings().rewardType = "gems";
    ads.start();
    ads.settle();
    ads.world.prefs().setInt(game::key::kFreeCash, 1);
    ads.ads().ShowMainNet_Rewarded();
    ads.settle();
    EXPECT_TRUE(ads.world.log().contains("HandleRewardBasedVideoRewarded event received for 2.5 gems"));
    EXPECT_EQ(cash(ads.world), 100);
}

TEST(VideoPlacements, AFinishedVideoPlacementNeverPaysEvenWithARequestPending) {
    AdsWorld ads;
    ads.start();
    ads.settle();
    ads.world.prefs().setInt(game::key::kFreeCash, 1);
    ads.ads().ShowVideoNet_VideoAd();
    // Has to be read before settle(), because the arriving result sets the flag back to false.
    EXPECT_TRUE(game::VideoAdNetworkAgent::isNative);
    ads.settle();
    EXPECT_TRUE(ads.world.log().contains("The ad was successfully shown."));
    EXPECT_FALSE(game::VideoAdNetworkAgent::isNative);
    EXPECT_EQ(cash(ads.world), 0);
    EXPECT_EQ(pending(ads.world), 1);
}

TEST(VideoPlacements, ShowResultsAreLoggedAtTheirLevels) {
    struct Case {
        rt::ShowResult result;
        rt::LogLevel level;
        const char* line;
        int cashAfter;
    };
    const Case cases[] = {
        {rt::ShowResult::Finished, rt::LogLevel::Info, "The ad was successfully shown.", 100},
        {rt::ShowResult::Skipped, rt::LogLevel::Warning, "The ad was skipped before reaching the end.", 0},
        {rt::ShowResult::Failed, rt::LogLevel::Error, "The ad failed to be shown.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AdsWorld ads;
        ads.start();
        ads.world.prefs().setInt(game::key::kFreeCash, 1);
        // The flag is static and not tied to this world. It is set by hand because a Finished
        // result that arrives while it is true pays nothing.
        game::VideoAdNetworkAgent::isNative = false;
        game::VideoAdNetworkAgent::HandleShowResult(ads.world, c.result);
        // Repeats the same result: Finished still ends at 100, since the first call used up the
        // request.
        game::VideoAdNetworkAgent::HandleShowResult(ads.world, c.result);
        EXPECT_TRUE(logged(ads.world, c.level, c.line));
        EXPECT_EQ(cash(ads.world), c.cashAfter);
    }
}

class BackupEvents : public ::testing::Test {
protected:
    BackupEvents() : fakes(ads.world) {
        ads.start();
        ads.world.prefs().setInt(game::key::kFreeCash, 1);
        // Drops whatever start() asked of the networks, so the list holds only the calls that an
        // event causes.
        fakes.calls.list.clear();
    }
    // Hands the text straight to the controller, so a test can send malformed events and check the
    // effect at once, without running frames.
    void receive(const std::string& text) {
        game::BackupAdNetworkController::instance->onBackupNetEventReceived(text);
    }
    // Must stay declared before fakes, which is built from ads.world; members are initialised in
    // the order of declaration.
    AdsWorld ads;
    Fakes fakes;
};

TEST_F(BackupEvents, ARewardPaysAndAsksForTheNextRewardedInterstitial) {
    receive("REWARDAPPROVEDINFO|25|coins");
    EXPECT_TRUE(logged(ads.world, rt::LogLevel::Info, "REWARDAPPROVEDINFO|25|coins"));
    EXPECT_TRUE(logged(ads.world, rt::LogLevel::Info, "Rewarded 25 coins"));
    EXPECT_EQ(cash(ads.world), 100);
    // The whole list is compared, so one reward must lead to exactly one request and no other
    // call.
    EXPECT_EQ(fakes.calls.list, std::vector<std::string>{"backup.loadRewarded"});
}

TEST_F(BackupEvents, ARewardWhileOfflinePaysNothingAndLoadsNothing) {
    ads.world.device().setReachability(rt::Reachability::NotReachable);
    receive("REWARDAPPROVEDINFO|25|coins");
    EXPECT_TRUE(logged(ads.world, rt::LogLevel::Info, "REWARDAPPROVEDINFO|25|coins"));
    EXPECT_EQ(cash(ads.world), 0);
    EXPECT_EQ(pending(ads.world), 1);
    EXPECT_TRUE(fakes.calls.list.empty());
}

TEST_F(BackupEvents, OtherEventsAndIncompleteRewardsAreOnlyLogged) {
    for (const char* text :
         {"INTERSTITIALLOADED", "REWARDEDINTERSTITIALCLOSED", "REWARDAPPROVEDINFO", "REWARDAPPROVEDINFO|25",
          "REWARDAPPROVEDINFO|lots|coins", "REWARDAPPROVEDINFO||coins"}) {
        SCOPED_TRACE(text);
        receive(text);
        EXPECT_TRUE(logged(ads.world, rt::LogLevel::Info, text));
    }
    EXPECT_EQ(cash(ads.world), 0);
    EXPECT_EQ(pending(ads.world), 1);
    EXPECT_TRUE(fakes.calls.list.empty());
    // Four of the six texts are broken rewards: no fields at all, no currency, an amount that is
    // not a number, and an empty amount. The other two are different events and do not log this
    // line.
    EXPECT_EQ(countLines(ads.world, "A reward event without an amount and a currency pays nothing"), 4);
}

}  // namespace
}  // namespace ads_test
