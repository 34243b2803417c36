// The free-cash request: the pending flag, the rewarded ad it shows (BackupAdNetwork first, then
// VideoAdNetwork), the notice when there is none, and the remote switch.
#include <gtest/gtest.h>

#include <string>

#include "ads_world.h"
#include "progress/keys.h"

namespace ads_test {
namespace {

using rt::AdKind;
using rt::AdNetworkId;

// Drives the free-cash request through a full ads world and checks the flag, the cash and the
// notice it leaves behind. The tests choose which rewarded ads can fill before start(), let the
// loads finish with settle(), and then call FreeCash(). A second settle() plays the ad to its end,
// which is when a reward is paid and the pending flag cleared. The order matters: a fill setting
// changed after the first settle() affects only loads requested later.
TEST(FreeCash, ShowsTheFirstRewardedAdThatIsReadyAndPaysWhenItEnds) {
    struct Case {
        const char* name;
        bool backupFills, videoFills;
        AdNetworkId shownBy;
        AdKind kind;
    };
    const Case cases[] = {
        {"both ready", true, true, AdNetworkId::Backup, AdKind::RewardedInterstitial},
        {"only BackupAdNetwork", true, false, AdNetworkId::Backup, AdKind::RewardedInterstitial},
        {"only VideoAdNetwork", false, true, AdNetworkId::Video, AdKind::RewardedVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld ads(rt::Platform::Linux);  // the request passes only the remote switch
        ads.sandbox().settings().of(AdNetworkId::Backup, AdKind::RewardedInterstitial).fills = c.backupFills;
        ads.sandbox().settings().of(AdNetworkId::Video, AdKind::RewardedVideo).fills = c.videoFills;
        ads.world.prefs().setInt(game::key::kTotalEarning, 40);
        ads.start();
        ads.settle();
        ads.ads().FreeCash();
        // Read before settle(), while the ad is still up: the flag is set by the request itself,
        // and the reward clears it later.
        EXPECT_EQ(pending(ads.world), 1);
        EXPECT_EQ(ads.sandbox().shows().size(), 1u);
        EXPECT_EQ(ads.sandbox().shownCount(c.shownBy, c.kind), 1);
        ads.settle();
        // The reward adds to the saved total: 40 + 100 = 140.
        EXPECT_EQ(cash(ads.world), 140);
        EXPECT_EQ(pending(ads.world), 0);
        EXPECT_TRUE(ads.world.device().notices().empty());
    }
}

TEST(FreeCash, WithNoRewardedAdTheNoticeShowsAndTheRequestStaysForTheNextReward) {
    AdsWorld ads;
    ads.sandbox().settings().of(AdNetworkId::Backup, AdKind::RewardedInterstitial).fills = false;
    ads.sandbox().settings().of(AdNetworkId::Video, AdKind::RewardedVideo).fills = false;
    ads.start();
    ads.settle();
    ads.ads().FreeCash();
    ASSERT_EQ(ads.world.device().notices().size(), 1u);
    EXPECT_EQ(ads.world.device().notices()[0], "Sorry! No Video Available.");
    EXPECT_EQ(pending(ads.world), 1);
    EXPECT_TRUE(ads.sandbox().shows().empty());
    // A rewarded video from outside the free-cash flow pays the pending request.
    ads.ads().ShowMainNet_Rewarded();
    ads.settle();
    // Nothing was earned beforehand, so the total is one reward of 100: the pending request is
    // paid once.
    EXPECT_EQ(cash(ads.world), 100);
    EXPECT_EQ(pending(ads.world), 0);
}

TEST(FreeCash, AsksBackupAdNetworkForTheNextRewardedAdWhenItHasNone) {
    AdsWorld ads;
    ads.sandbox().settings().of(AdNetworkId::Backup, AdKind::RewardedInterstitial).fills = false;
    ads.start();
    ads.settle();
    // The start-up load has already failed by now, so BackupAdNetwork can only become ready
    // through a new request made during FreeCash().
    ads.sandbox().settings().of(AdNetworkId::Backup, AdKind::RewardedInterstitial).fills = true;
    ads.ads().FreeCash();  // VideoAdNetwork shows this time
    EXPECT_EQ(ads.sandbox().shownCount(AdNetworkId::Video, AdKind::RewardedVideo), 1);
    ads.settle();
    EXPECT_TRUE(ads.world.ads().get<rt::BackupAdNetwork>().isRewardedInterstitialReady());
}

TEST(FreeCash, ASkippedVideoPaysNothingAndLeavesTheRequestPending) {
    AdsWorld ads;
    // The ad still loads and shows; only its result changes, so this isolates the payment from the
    // choice of network.
    ads.sandbox().settings().of(AdNetworkId::Backup, AdKind::RewardedInterstitial).outcome =
        rt::AdOutcome::Skipped;
    ads.start();
    ads.settle();
    ads.ads().FreeCash();
    ads.settle();
    EXPECT_TRUE(ads.world.log().contains("REWARDEDINTERSTITIALSKIPPED"));
    EXPECT_EQ(cash(ads.world), 0);
    EXPECT_EQ(pending(ads.world), 1);
}

TEST(FreeCash, WithAdsSwitchedOffRemotelyNothingHappens) {
    AdsWorld ads;
    ads.world.remote().set("AdsStatus", false);
    ads.start();
    ads.settle();
    ads.ads().FreeCash();
    ads.settle();
    // Checks for the key rather than its value, because a stored 0 would also look like no pending
    // request.
    EXPECT_FALSE(ads.world.prefs().hasKey(game::key::kFreeCash));
    EXPECT_TRUE(ads.world.device().notices().empty());
    EXPECT_TRUE(ads.sandbox().shows().empty());
}

TEST(FreeCash, ThePendingFlagOutlivesTheRun) {
    AdsWorld ads;
    // With neither network able to fill, no reward can clear the flag before the scene changes.
    ads.sandbox().settings().of(AdNetworkId::Backup, AdKind::RewardedInterstitial).fills = false;
    ads.sandbox().settings().of(AdNetworkId::Video, AdKind::RewardedVideo).fills = false;
    ads.start();
    ads.ads().FreeCash();
    ads.world.scenes().load("Next");
    ads.settle();
    EXPECT_EQ(pending(ads.world), 1);
}

}  // namespace
}  // namespace ads_test
