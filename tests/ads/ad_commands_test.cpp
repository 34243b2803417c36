// The scenario commands for the ad sandbox: settings per network and kind, and `expect ad`.
#include <gtest/gtest.h>

#include <string>

#include "ads_world.h"
#include "platform/ads/ad_commands.h"
#include "platform/scenario/commands.h"
#include "platform/scenario_fixture.h"

namespace ads_test {
namespace {

// Plays short scripts through the scenario interpreter, with the ad commands added to the standard
// set, and checks what comes back. Each play runs in its own headless world, so sandbox settings
// and shown ads start afresh. The exit code tells the outcomes apart: 0 when the expectations
// hold, 1 when some fail, 2 when a line is rejected. The same world is read after a play to see
// what the script set.
rt::scenario::CommandSet adCommands() {
    rt::scenario::CommandSet commands = rt::scenario::CommandSet::standard();
    rt::addAdScenarioCommands(commands);
    return commands;
}

// Registers AdsLoader before the script is read, because the scripts name that class in their
// `call` lines.
fixture::Played play(AdsWorld& ads, const std::string& script) {
    ads.world.classes().add<game::AdsLoader>();
    return fixture::play(ads.world, script, nullptr, adCommands());
}

TEST(AdCommands, SetTheSandboxAndWatchWhatWasShown) {
    AdsWorld ads;
    // The main interstitial is set not to fill and the backup one to arrive after 0.5 s, so `run
    // 1` leaves the backup ready in time. The iteration then falls through to it: one backup show,
    // no main show.
    fixture::Played p = play(ads, R"(
ad MainAdNetwork interstitial fill no
ad BackupAdNetwork interstitial delay 0.5
ad BackupAdNetwork rewardedInterstitial result skipped
ad VideoAdNetwork rewardedVideo rewards 2
ad VideoAdNetwork init yes
ad-close player
start "Ads"
run 1
call AdsLoader.First_Ads_Iteration
expect ad BackupAdNetwork interstitial
expect ad BackupAdNetwork interstitial 1
expect not ad MainAdNetwork interstitial
expect ad MainAdNetwork interstitial 0
)");
    EXPECT_EQ(p.exitCode, 0) << p.output;
    const rt::AdSandboxSettings& s = ads.sandbox().settings();
    EXPECT_FALSE(s.of(rt::AdNetworkId::Main, rt::AdKind::Interstitial).fills);
    EXPECT_FLOAT_EQ(s.of(rt::AdNetworkId::Backup, rt::AdKind::Interstitial).delaySeconds, 0.5f);
    EXPECT_EQ(s.of(rt::AdNetworkId::Backup, rt::AdKind::RewardedInterstitial).outcome,
              rt::AdOutcome::Skipped);
    EXPECT_EQ(s.of(rt::AdNetworkId::Video, rt::AdKind::RewardedVideo).rewardEvents, 2);
    EXPECT_TRUE(s.playerCloses);
}

TEST(AdCommands, AFailedExpectationSaysWhatWasShown) {
    AdsWorld ads;
    fixture::Played p = play(ads, R"(
start "Ads"
run 3
call AdsLoader.Third_Ads_Iteration
expect ad MainAdNetwork interstitial
expect ad VideoAdNetwork video 2
)");
    // Both expectations are reported, so a failed one does not end the script.
    EXPECT_EQ(p.exitCode, 1);
    // Asserted rather than expected, since the lines below index both entries.
    ASSERT_EQ(p.failures.size(), 2u) << p.output;
    EXPECT_NE(p.failures[0].find(
                  "found 0 shows of MainAdNetwork interstitial (the last ad shown: VideoAdNetwork video)"),
              std::string::npos)
        << p.failures[0];
    EXPECT_NE(p.failures[1].find("found 1 show of VideoAdNetwork video"), std::string::npos) << p.failures[1];
}

TEST(AdCommands, BadLinesStopTheScriptBeforeItRuns) {
    // `line` is a whole one-line script; `error` is only a fragment that the message must contain.
    struct Case {
        const char* line;
        const char* error;
    };
    // 4294967298 is 2^32 + 2: cut to 32 bits it would read as 2 and pass the range check, so the
    // count has to be checked at full width.
    const Case cases[] = {
        {"ad SideNetwork banner fill no",
         "unknown ad network SideNetwork (one of MainAdNetwork, VideoAdNetwork, BackupAdNetwork)"},
        {"ad VideoAdNetwork banner fill no",
         "VideoAdNetwork has no ad kind banner (it has video, rewardedVideo)"},
        {"ad MainAdNetwork banner fill maybe", "expects yes or no, not maybe"},
        {"ad MainAdNetwork banner delay soon", "soon"},
        {"ad MainAdNetwork banner result won", "expects completed, skipped or failed, not won"},
        {"ad MainAdNetwork rewarded rewards -1", "expects a whole number from 0 to 10, not -1"},
        // A count that would send events for minutes is refused, not run.
        {"ad MainAdNetwork rewarded rewards 100000000", "expects a whole number from 0 to 10, not 100000000"},
        {"ad BackupAdNetwork rewardedInterstitial rewards 4294967298", "from 0 to 10, not 4294967298"},
        {"ad MainAdNetwork banner delay 100000", "more than the 3600 a script may play at once"},
        {"ad MainAdNetwork banner colour red", "expects ad NETWORK KIND fill yes|no"},
        {"ad MainAdNetwork init perhaps", "expects yes or no, not perhaps"},
        {"ad MainAdNetwork", "expects ad NETWORK KIND fill yes|no"},
        {"expect ad MainAdNetwork", "expects ad NETWORK KIND [COUNT]"},
        {"expect ad BackupAdNetwork rewarded", "BackupAdNetwork has no ad kind rewarded"},
        {"expect ad MainAdNetwork banner many", "expects a whole number of 0 or more, not many"},
        {"ad-close", "expects ad-close player|itself"},
        {"ad-close nobody", "expects ad-close player|itself, not ad-close nobody"},
    };
    for (const Case& c : cases) {
        // Names the script line in a failure, which the shared checks below could not do.
        SCOPED_TRACE(c.line);
        AdsWorld ads;
        fixture::Played p = play(ads, c.line);
        EXPECT_EQ(p.exitCode, 2);
        // A failure here leaves the whole test, so the cases after it are not tried.
        ASSERT_EQ(p.errors.size(), 1u);
        EXPECT_NE(p.errors[0].find(c.error), std::string::npos) << p.errors[0];
    }
}

}  // namespace
}  // namespace ads_test
