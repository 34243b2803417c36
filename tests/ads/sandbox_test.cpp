// The simulated networks on their own, as an SDK would be tried out: loads fill after their delay,
// shows use the ad up, results and events arrive on the world's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_sandbox_settings.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/ads/main_ad_network.h"
#include "platform/ads/video_ad_network.h"
#include "platform/scene_object.h"

namespace ads_test {
namespace {

using rt::AdKind;
using rt::AdNetworkId;
using rt::AdOutcome;

// A listener object for BackupAdNetwork's text events, as the game's controller is one.
class Listener final : public rt::Component {
    RT_CLASS(Listener)
public:
    static void describe(rt::Describer<Listener>& d) {
        // Registered by name because the network is given only the name of the object to notify,
        // not a pointer to this class.
        d.base<rt::Component>().method("onBackupNetEventReceived", &Listener::onBackupNetEventReceived);
    }
    // Keeps the texts in order of arrival, so a test can compare the whole sequence of events.
    void onBackupNetEventReceived(std::string text) { events.push_back(std::move(text)); }
    std::vector<std::string> events;
};

// A bare world with no game components, so only the test itself calls the networks. MainAdNetwork
// is initialised here; a test that uses another network initialises it, and one that needs a
// different starting state builds its own world.
class Sandbox : public ::testing::Test {
protected:
    Sandbox() { world.ads().get<rt::MainAdNetwork>().initialize("app"); }
    rt::World world;
    rt::AdSandbox& sandbox() { return world.ads().sandbox(); }
};

TEST_F(Sandbox, ALoadFillsAfterItsDelayOnTheWorldsFrame) {
    // Set before the load is requested. The checks then fall on either side of it: 0.9 seconds is
    // too early, and 0.9 + 0.2 = 1.1 is past it.
    sandbox().settings().of(AdNetworkId::Main, AdKind::Interstitial).delaySeconds = 1.0f;
    auto ad = world.ads().get<rt::MainAdNetwork>().createInterstitial("unit");
    int loaded = 0;
    ad->events.loaded = [&] { ++loaded; };
    ad->loadAd({});
    // The request only changes the status; the fill and its event come from later frames.
    EXPECT_EQ(ad->status(), "loading");
    run(world, 0.9);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_EQ(loaded, 0);
    run(world, 0.2);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(loaded, 1);
}

TEST_F(Sandbox, LoadsThatCannotFillFailWithAMessageAndCanBeTriedAgain) {
    struct Case {
        const char* name;
        bool initialised, fills, online;
        std::string unit;
        const char* message;
    };
    // Each row breaks one condition and keeps the other three good, so the message can have only
    // one cause.
    const Case cases[] = {
        {"no fill", true, false, true, "unit", "No fill"},
        {"offline", true, true, false, "unit", "Network error"},
        {"no ad unit id", true, true, true, "", "No ad unit id"},
        {"not initialised", false, true, true, "unit", "Not initialised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's world already has MainAdNetwork initialised, which would spoil the last
        // row, so each case gets a new one.
        rt::World w;
        if (c.initialised) w.ads().get<rt::MainAdNetwork>().initialize("app");
        w.ads().sandbox().settings().of(AdNetworkId::Main, AdKind::Interstitial).fills = c.fills;
        if (!c.online) w.device().setReachability(rt::Reachability::NotReachable);
        auto ad = w.ads().get<rt::MainAdNetwork>().createInterstitial(c.unit);
        std::vector<std::string> failures;
        ad->events.failedToLoad = [&](const std::string& m) { failures.push_back(m); };
        ad->loadAd({});
        run(w, 2.0);
        // Comparing the whole list also checks that the failure is reported once and not repeated
        // by a retry during the two seconds.
        EXPECT_EQ(failures, std::vector<std::string>{c.message});
        EXPECT_FALSE(ad->isLoaded());
        // Only a missing fill or connection can be put right from outside. The other two rows
        // would need a new ad object or an initialisation, so they end here.
        if (c.initialised && !c.unit.empty()) {
            w.ads().sandbox().settings().of(AdNetworkId::Main, AdKind::Interstitial).fills = true;
            w.device().setReachability(rt::Reachability::ViaLocalArea);
            // The same object is used again: a failed load must leave it able to load.
            ad->loadAd({});
            run(w, 2.0);
            EXPECT_TRUE(ad->isLoaded());
        }
    }
}

TEST_F(Sandbox, AnInitialisationWithoutAnIdOrThatTheSandboxRefusesIsAnError) {
    rt::World w;
    w.ads().get<rt::MainAdNetwork>().initialize("");
    EXPECT_TRUE(
        w.log().contains(rt::LogLevel::Error, "MainAdNetwork: initialisation failed: no application id"));
    // Makes the sandbox refuse, so this failure has nothing to do with the key. It is allowed
    // again below, so that the next failure comes from the key alone.
    w.ads().sandbox().settings().initialisesOf(AdNetworkId::Backup) = false;
    w.ads().get<rt::BackupAdNetwork>().setSdkKey("key");
    w.ads().get<rt::BackupAdNetwork>().initialize();
    EXPECT_TRUE(w.log().contains(rt::LogLevel::Error, "BackupAdNetwork: initialisation failed"));
    w.ads().sandbox().settings().initialisesOf(AdNetworkId::Backup) = true;
    w.ads().get<rt::BackupAdNetwork>().setSdkKey("not a key!");
    w.ads().get<rt::BackupAdNetwork>().initialize();
    EXPECT_TRUE(w.log().contains(rt::LogLevel::Error, "the SDK key is missing or malformed"));
    // The error describes the key without quoting it, because the log must not reveal even a
    // rejected key.
    EXPECT_FALSE(w.log().contains("not a key!"));
}

TEST_F(Sandbox, AShowUsesTheAdUpAndTheFullScreenAdClosesByItselfHeadless) {
    auto ad = world.ads().get<rt::MainAdNetwork>().createInterstitial("unit");
    std::vector<std::string> events;
    ad->events.opening = [&] { events.push_back("opening"); };
    ad->events.closed = [&] { events.push_back("closed"); };
    ad->loadAd({});
    run(world, 2.0);
    ad->show();
    // The ad counts as used from the moment show() is called, not from when it closes.
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(events.empty());  // events come with the next frame, not inside the call
    world.tick(kFrame);
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    ASSERT_TRUE(sandbox().fullScreen());
    // A full-screen ad lasts 3 seconds by default. It is still up after 2.9 and has closed by 3.1.
    run(world, 2.9);
    EXPECT_TRUE(sandbox().fullScreen());
    run(world, 0.2);
    EXPECT_FALSE(sandbox().fullScreen());
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_TRUE(world.log().contains("Ad shown: MainAdNetwork interstitial"));
    EXPECT_TRUE(world.log().contains("Ad closed: MainAdNetwork interstitial (completed)"));
    // Used up: showing again does nothing.
    ad->show();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "shown before it had loaded"));
    // The second show() only logs a warning and is not counted.
    EXPECT_EQ(sandbox().shownCount(AdNetworkId::Main, AdKind::Interstitial), 1);
}

TEST_F(Sandbox, OnlyOneFullScreenAdIsUpAtATime) {
    world.ads().get<rt::VideoAdNetwork>().initialize("game", true);
    // Long enough for the initialisation and then the first load of both placements.
    run(world, 3.0);
    ASSERT_TRUE(world.ads().get<rt::VideoAdNetwork>().isReady("video"));
    ASSERT_TRUE(world.ads().get<rt::VideoAdNetwork>().isReady("rewardedVideo"));
    std::vector<rt::ShowResult> results;
    // Both shows are requested in the same frame, before any time passes, so the second always
    // meets the first.
    world.ads().get<rt::VideoAdNetwork>().show("video", [&](rt::ShowResult r) { results.push_back(r); });
    world.ads().get<rt::VideoAdNetwork>().show("rewardedVideo",
                                               [&](rt::ShowResult r) { results.push_back(r); });
    run(world, 3.5);
    // The refused second request reports first, because the result of the first waits until its ad
    // has ended. That is why Failed comes before Finished.
    EXPECT_EQ(results, (std::vector<rt::ShowResult>{rt::ShowResult::Failed, rt::ShowResult::Finished}));
    // A refused request is not recorded as a show.
    EXPECT_EQ(sandbox().shows().size(), 1u);
    EXPECT_TRUE(world.log().contains("another full-screen ad is up"));
    // The ad that could not show is kept for later.
    EXPECT_TRUE(world.ads().get<rt::VideoAdNetwork>().isReady("rewardedVideo"));
}

TEST_F(Sandbox, VideoPlacementsLoadAfterInitialisationAndAfterEachShow) {
    rt::VideoAdNetwork& video = world.ads().get<rt::VideoAdNetwork>();
    EXPECT_FALSE(video.isReady("video"));
    video.initialize("game", false);
    // Initialisation takes about half a second: not done at 0.4, done at 0.6. Only then do the
    // placements begin to load, so they are still empty at that point and ready by 0.6 + 1.6 =
    // 2.2.
    run(world, 0.4);
    EXPECT_FALSE(video.isInitialized());
    run(world, 0.2);
    EXPECT_TRUE(video.isInitialized());
    EXPECT_FALSE(video.isReady("video"));
    run(world, 1.6);
    EXPECT_TRUE(video.isReady("video"));
    EXPECT_FALSE(video.isReady("banner"));
    std::vector<rt::ShowResult> results;
    video.show("video", [&](rt::ShowResult r) { results.push_back(r); });
    EXPECT_FALSE(video.isReady("video"));
    // Just over the 3 seconds that the ad stays up, so its result has arrived.
    run(world, 3.1);
    EXPECT_EQ(results, std::vector<rt::ShowResult>{rt::ShowResult::Finished});
    // Nothing here asks for another ad: the network reloads the placement by itself once the show
    // is over.
    run(world, 1.6);
    EXPECT_TRUE(video.isReady("video"));
    // An unknown placement still answers through the callback, so a caller waiting for a result is
    // not left without one.
    video.show("nowhere", [&](rt::ShowResult r) { results.push_back(r); });
    world.tick(kFrame);
    EXPECT_EQ(results.back(), rt::ShowResult::Failed);
}

TEST_F(Sandbox, AVideoPlacementWithoutFillTriesAgainLater) {
    sandbox().settings().of(AdNetworkId::Video, AdKind::Video).fills = false;
    world.ads().get<rt::VideoAdNetwork>().initialize("game", true);
    // Covers the initialisation and the first attempt to load, which finds no fill.
    run(world, 3.0);
    EXPECT_FALSE(world.ads().get<rt::VideoAdNetwork>().isReady("video"));
    sandbox().settings().of(AdNetworkId::Video, AdKind::Video).fills = true;
    // No call is made in between, so the ad can come only from the network's own retry, which must
    // fall within these 7 seconds.
    run(world, 7.0);
    EXPECT_TRUE(world.ads().get<rt::VideoAdNetwork>().isReady("video"));
}

TEST_F(Sandbox, ShowResultsFollowTheSettings) {
    struct Case {
        AdOutcome outcome;
        rt::ShowResult result;
        bool shown;
    };
    // A skipped ad was on screen and counts as a show. A failed one never appeared, so it is not
    // counted, though its callback still runs.
    const Case cases[] = {{AdOutcome::Completed, rt::ShowResult::Finished, true},
                          {AdOutcome::Skipped, rt::ShowResult::Skipped, true},
                          {AdOutcome::Failed, rt::ShowResult::Failed, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::adOutcomeName(c.outcome));
        // A new world for each case, so the show count starts from zero.
        rt::World w;
        w.ads().sandbox().settings().of(AdNetworkId::Video, AdKind::RewardedVideo).outcome = c.outcome;
        w.ads().get<rt::VideoAdNetwork>().initialize("game", true);
        run(w, 3.0);
        std::vector<rt::ShowResult> results;
        w.ads().get<rt::VideoAdNetwork>().show("rewardedVideo",
                                               [&](rt::ShowResult r) { results.push_back(r); });
        run(w, 3.5);
        EXPECT_EQ(results, std::vector<rt::ShowResult>{c.result});
        EXPECT_EQ(w.ads().sandbox().shownCount(AdNetworkId::Video, AdKind::RewardedVideo), c.shown ? 1 : 0);
    }
}

TEST_F(Sandbox, BackupEventsReachTheListenerObjectByName) {
    rt::SceneObject& host = world.createObject("Receiver");
    Listener& listener = host.addComponent<Listener>();
    rt::BackupAdNetwork& backup = world.ads().get<rt::BackupAdNetwork>();
    backup.setSdkKey("abc-DEF_123");
    backup.initialize();
    // The listener is given as an object name, which must match the one created above.
    backup.setListener("Receiver");
    backup.preloadInterstitial();
    backup.loadRewardedInterstitial();
    // Time for both loads to fill; their events reach the listener in the order of the requests.
    run(world, 2.0);
    EXPECT_TRUE(backup.hasPreloadedInterstitial());
    backup.showRewardedInterstitial();
    // Outlasts the 3-second ad, so the rewarded ad has closed before the next show and cannot
    // block it.
    run(world, 3.5);
    backup.showInterstitial();  // used up: nothing to show
    world.tick(kFrame);
    // The order is part of the contract: the reward is approved before the ad reports that it has
    // closed. The reward text carries the amount and the type, separated by bars, here 10 and
    // coins.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"INTERSTITIALLOADED", "REWARDEDINTERSTITIALLOADED",
                                        "REWARDEDINTERSTITIALSHOWN", "REWARDAPPROVEDINFO|10|coins",
                                        "REWARDEDINTERSTITIALCLOSED", "INTERSTITIALSHOWN"}));
}

TEST_F(Sandbox, BackupEventsWithoutAListenerAreDroppedWithAWarning) {
    rt::BackupAdNetwork& backup = world.ads().get<rt::BackupAdNetwork>();
    backup.setSdkKey("abc");
    backup.initialize();
    // No object in this world has that name. The load still runs, and the event it raises ends as
    // a warning in the log.
    backup.setListener("Nobody");
    backup.preloadInterstitial();
    run(world, 2.0);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning,
                                     "BackupAdNetwork: no listener for the event INTERSTITIALLOADED"));
}

TEST(SandboxSettings, ReadFromJson) {
    rt::AdSandboxSettings s;
    std::string error;
    // Values for the whole sandbox sit at the top level; the rest are nested by network and then
    // by ad kind. In the settings, fill becomes fills, delay becomes delaySeconds and result
    // becomes outcome.
    ASSERT_TRUE(rt::parseAdSandboxSettings(R"({
        "fullScreenSeconds": 5, "playerCloses": true, "initSeconds": 0.25,
        "rewardAmount": 3, "rewardType": "stars",
        "MainAdNetwork": {"init": false, "interstitial": {"fill": false, "delay": 0.5}},
        "VideoAdNetwork": {"rewardedVideo": {"result": "skipped"}},
        "BackupAdNetwork": {"rewardedInterstitial": {"rewardEvents": 2}}
    })",
                                           s, error))
        << error;
    EXPECT_FLOAT_EQ(s.fullScreenSeconds, 5);
    EXPECT_TRUE(s.playerCloses);
    EXPECT_FLOAT_EQ(s.initSeconds, 0.25f);
    EXPECT_FLOAT_EQ(s.rewardAmount, 3);
    EXPECT_EQ(s.rewardType, "stars");
    EXPECT_FALSE(s.initialisesOf(AdNetworkId::Main));
    EXPECT_FALSE(s.of(AdNetworkId::Main, AdKind::Interstitial).fills);
    EXPECT_FLOAT_EQ(s.of(AdNetworkId::Main, AdKind::Interstitial).delaySeconds, 0.5f);
    // The document does not mention this ad kind, so it keeps its default even though its
    // neighbour under the same network was changed.
    EXPECT_TRUE(s.of(AdNetworkId::Main, AdKind::Rewarded).fills);
    EXPECT_EQ(s.of(AdNetworkId::Video, AdKind::RewardedVideo).outcome, AdOutcome::Skipped);
    EXPECT_EQ(s.of(AdNetworkId::Backup, AdKind::RewardedInterstitial).rewardEvents, 2);
}

TEST(SandboxSettings, ABadDocumentChangesNothingAndSaysWhy) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each error gives the full path of the setting, or its closing part is enough for the check.
    // Limits are inclusive as worded, such as 0 to 3600 for times, and a fraction such as 1.5 is
    // refused for a count rather than rounded.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[1]", "the document must be an object"},
        {R"({"MainAdNetwork": {"video": {}}})", "MainAdNetwork has no ad kind \"video\""},
        {R"({"Elsewhere": {}})", "unknown setting Elsewhere"},
        {R"({"VideoAdNetwork": {"video": {"result": "won"}}})", "VideoAdNetwork.video.result must be"},
        {R"({"BackupAdNetwork": {"banner": {"delay": -1}}})",
         "BackupAdNetwork.banner.delay must be a number from 0 to 3600"},
        {R"({"initSeconds": 1e30})", "initSeconds must be a number from 0 to 3600"},
        {R"({"fullScreenSeconds": 86400})", "fullScreenSeconds must be a number from 0 to 3600"},
        {R"({"rewardAmount": 1e12})", "rewardAmount must be a number from 0 to 1000000"},
        {R"({"MainAdNetwork": {"banner": {"fill": "yes"}}})",
         "MainAdNetwork.banner.fill must be true or false"},
        {R"({"MainAdNetwork": {"rewarded": {"rewardEvents": 1.5}}})", "rewardEvents must be a whole number"},
        // Counts are compared before they are narrowed: 2^32 + 2 is out of range, not 2.
        {R"({"MainAdNetwork": {"rewarded": {"rewardEvents": 4294967298}}})",
         "MainAdNetwork.rewarded.rewardEvents must be a whole number from 0 to 10"},
        {R"({"BackupAdNetwork": {"rewardedInterstitial": {"rewardEvents": 100000000}}})",
         "rewardEvents must be a whole number from 0 to 10"},
        {R"({"VideoAdNetwork": {"rewardedVideo": {"rewardEvents": -1}}})",
         "rewardEvents must be a whole number from 0 to 10"},
        {R"({"fullScreenSeconds": 2, "MainAdNetwork": {"banner": {"colour": 1}}})",
         "unknown setting MainAdNetwork.banner.colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts from the defaults each time, so that the checks below can detect any value the
        // parser changed.
        rt::AdSandboxSettings s;
        std::string error;
        EXPECT_FALSE(rt::parseAdSandboxSettings(c.json, s, error));
        // Matches a fragment, so a row may give just the part of the message that matters to it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The last row holds a valid 2 before its unknown setting. The value must still be the
        // default 3, so nothing is applied until the whole document has been accepted.
        EXPECT_FLOAT_EQ(s.fullScreenSeconds, 3.0f);
        EXPECT_TRUE(s.of(AdNetworkId::Main, AdKind::Banner).fills);
    }
}

}  // namespace
}  // namespace ads_test
