// The popup's descriptor, its cache and its display pass, against a server on 127.0.0.1: first
// launches online and offline, the version rule, the surplus icons, the log lines, and servers that
// misbehave. Each PromoRun is one launch of the app on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "crosspromo/self_cross_promo_utils.h"
#include "promo_world.h"

namespace {

using game::SelfCrossPromoUtils;
using promo_test::PromoRun;
using promo_test::selfDescriptor;

// The popup's fixture: one server and one data folder for each test. A test serves a descriptor,
// launches, and then compares the cached files, the request counts and the log, often across
// several launches on the same folder.
class SelfPromoTest : public ::testing::Test {
protected:
    SelfPromoTest() {
        // Five icons are made from three sample pictures: i % 3 gives icon3 the bytes of icon0 and
        // icon4 those of icon1. Tests with longer lists can then use the same addresses.
        for (int i = 0; i < 5; ++i)
            server.file("/icon" + std::to_string(i) + ".png",
                        promo_test::assetBytes("promo/media/icon" + std::to_string(i % 3) + ".png"),
                        "image/png");
    }
    std::string url() const { return server.url("/self.json"); }
    // One launch against the served descriptor, played until it is done.
    game::SelfCrossPromotionHandler& launch(PromoRun& run) {
        // May be called twice on one run, which opens the scene again in the same process; a new
        // PromoRun stands for a new start of the app.
        game::SelfCrossPromotionHandler& handler = run.openPopup(url());
        run.settle();
        return handler;
    }
    std::string cached() const {
        return promo_test::fileText(data, std::string(SelfCrossPromoUtils::MORE_APPS_FILENAME));
    }
    bool icon(int i) const { return std::filesystem::exists(data / SelfCrossPromoUtils::ImageFileName(i)); }

    test_support::TestServer server;
    test_support::TempFolder data;
};

// Covers the whole path of a first launch: one descriptor, one request for each icon, the files on
// disk, a chosen game on the popup, and its store page behind the button.
TEST_F(SelfPromoTest, AFreshInstallOnlineDownloadsOnceCachesEverythingAndShowsAGame) {
    server.file("/self.json", selfDescriptor(1, 3));
    PromoRun run(data);
    game::SelfCrossPromotionHandler& handler = launch(run);
    EXPECT_EQ(server.requests("/self.json"), 1);
    EXPECT_EQ(cached(), selfDescriptor(1, 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(icon(i)) << i;
        EXPECT_EQ(server.requests("/icon" + std::to_string(i) + ".png"), 1) << i;
    }
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: data path: " +
                                         SelfCrossPromoUtils::GetSettingsFilePath(run.world.files())));
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: Descriptor downloaded"));
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: First time file load"));
    // The chosen game's icon is on the popup and the play button opens its store page.
    ASSERT_TRUE(handler.PromoImage->sprite.texture);
    EXPECT_EQ(handler.PromoImage->sprite.texture->width, 256);
    EXPECT_EQ(handler.PromoImage->sprite.pixelsPerUnit, 40);
    // The drawn index and the id must name the same entry: index 2 goes with com.other.game2.
    EXPECT_EQ(handler.id, "com.other.game" + std::to_string(handler.randomNumberofApps));
    EXPECT_EQ(promo_test::bindings(*handler.PlayBtn), 1u);
    handler.PlayBtn->click();
    // Asserted before the first element is read, since an empty list would have none.
    ASSERT_EQ(run.world.device().openedUrls().size(), 1u);
    EXPECT_EQ(run.world.device().openedUrls()[0],
              "https://play.google.com/store/apps/details?id=" + handler.id);

    // The scene again, in the same run: the cache is read, nothing is downloaded.
    launch(run);
    // One descriptor and three icons from the first scene make four; the second scene adds no
    // request.
    EXPECT_EQ(server.requests(), 4);
}

// An attempt without a network must not leave a descriptor behind, or the next launch would take
// it for a cache and not for a first start.
TEST_F(SelfPromoTest, AFreshInstallOfflineCachesNothingAndTheNextLaunchDownloads) {
    server.file("/self.json", selfDescriptor(1, 2));
    {
        PromoRun run(data);
        // Set before the scene opens, because opening it starts the download.
        run.world.device().setReachability(rt::Reachability::NotReachable);
        game::SelfCrossPromotionHandler& handler = launch(run);
        EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                             "SelfCrossPromo: WWW error: no network connection"));
        EXPECT_FALSE(handler.PromoImage->sprite.texture);
        // A display pass without a descriptor says so and does nothing else.
        handler.startRoutine("updateUI", handler.updateUI(false));
        EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, "SelfCrossPromo: desciptor is NULL"));
        // A second scene of the same run does not try again.
        launch(run);
        // The count is still one after the second scene: a failed attempt is not repeated within
        // the same run.
        EXPECT_EQ(run.lines("SelfCrossPromo: WWW error").size(), 1u);
    }
    rt::Log log;
    // Asks the folder directly through a new DataFiles, after the offline run has ended. The log
    // is there because the constructor needs one.
    EXPECT_FALSE(SelfCrossPromoUtils::ConfigFileExists(rt::DataFiles(data.path().string(), log)));
    PromoRun next(data);
    launch(next);
    // The first request the server sees at all, so the offline launch really sent none.
    EXPECT_EQ(server.requests("/self.json"), 1);
    EXPECT_EQ(cached(), selfDescriptor(1, 2));
}

// Version 2 is cached, then 2, 1 and 3 are served in turn. Equal and lower versions leave the
// cache alone; 3 alone replaces it.
TEST_F(SelfPromoTest, ADownloadReplacesTheCacheOnlyWhenItsVersionIsGreater) {
    struct Case {
        int served;
        bool replaces;
    };
    for (Case c : {Case{2, false}, Case{1, false}, Case{3, true}}) {
        // Each case starts again from version 2 in its own folder, so no case builds on the result
        // of another.
        test_support::TempFolder folder;
        server.file("/v2.json", selfDescriptor(2, 3));
        {
            PromoRun first(folder);
            first.openPopup(server.url("/v2.json"));
            first.settle();
        }
        // The prefix "next" gives the second list other icon addresses, so a request for next0.png
        // can only come from that list.
        server.file("/next.json", selfDescriptor(c.served, 3, "next"));
        for (int i = 0; i < 3; ++i)
            server.file("/next" + std::to_string(i) + ".png", promo_test::assetBytes("promo/media/icon2.png"),
                        "image/png");
        PromoRun later(folder);
        later.openPopup(server.url("/next.json"));
        later.settle();
        // The log line and the replacement exclude each other, hence the negation: served 3 must
        // replace the cache without this line.
        EXPECT_EQ(later.world.log().contains("SelfCrossPromo: Downloaded version is not new."), !c.replaces)
            << c.served;
        EXPECT_EQ(promo_test::fileText(folder, std::string(SelfCrossPromoUtils::MORE_APPS_FILENAME)),
                  c.replaces ? selfDescriptor(c.served, 3, "next") : selfDescriptor(2, 3))
            << c.served;
        // Icons come again only with a replacement, every one of them.
        EXPECT_EQ(server.requests("/next0.png"), c.replaces ? 1 : 0) << c.served;
        server.file("/next0.png", "");  // later cases count afresh
    }
}

// Five games shrink to three under a higher version. Icons 3 and 4 have no entry any more and must
// be deleted, while 0 to 2 are fetched again although their addresses did not change.
TEST_F(SelfPromoTest, AShorterNewerListDeletesTheSurplusIconsAndFetchesTheRestAgain) {
    server.file("/self.json", selfDescriptor(1, 5));
    {
        PromoRun first(data);
        launch(first);
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(icon(i));
    server.file("/self.json", selfDescriptor(2, 3));
    PromoRun later(data);
    game::SelfCrossPromotionHandler& handler = launch(later);
    EXPECT_FALSE(icon(3));
    EXPECT_FALSE(icon(4));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(icon(i));
        // Once at the first launch, once more for the new list.
        EXPECT_EQ(server.requests("/icon" + std::to_string(i) + ".png"), 2) << i;
    }
    EXPECT_EQ(cached(), selfDescriptor(2, 3));
    // Two passes in this launch (the cached list, then the new one), one binding.
    EXPECT_EQ(promo_test::bindings(*handler.PlayBtn), 1u);
}

// Feeds texts straight to parseResponse; the scene serves just to have a handler. A strange
// version or a missing list still gives a descriptor, while a text that is not a JSON object gives
// none.
TEST_F(SelfPromoTest, VersionsAndListsReadByTheRules) {
    PromoRun run(data);
    game::SelfCrossPromotionHandler& handler = run.openPopup(url());
    struct Case {
        std::string json;
        int version, apps;
    };
    // A fraction or a word counts as version 0, and the text "7" as 7. 4294967296 is 2 to the
    // power of 32, too large for an int, and also becomes 0. A list for another platform gives no
    // games, and an empty entry still counts as one.
    const Case cases[] = {
        {R"({"Version": 3.5, "AppsList-Android": []})", 0, 0},
        {R"({"Version": "7", "AppsList-Android": [{}]})", 7, 1},
        {R"({"Version": "seven"})", 0, 0},
        {R"({"Version": 4294967296})", 0, 0},
        {R"({"AppsList-iOS": [{"Id": "x"}], "Other": 1})", 0, 0},
        {R"({"Version": 2, "AppsList-Android": [{"AppTitle": "A", "Id": "a"}, {"IconUrl": "i.png"}]})", 2, 2},
    };
    for (const Case& c : cases) {
        auto desc = handler.parseResponse(c.json);
        ASSERT_TRUE(desc) << c.json;
        EXPECT_EQ(desc->Version, c.version) << c.json;
        EXPECT_EQ(desc->AppsCount, c.apps) << c.json;
    }
    // The last case again, now for its fields: the first game lacks an icon address and the second
    // has nothing else.
    auto two = handler.parseResponse(cases[5].json);
    EXPECT_EQ(two->Items[0].AppTitle, "A");
    EXPECT_EQ(two->Items[0].IconUrl, "");  // missing: no value
    EXPECT_EQ(two->Items[1].IconUrl, "i.png");
    // The array and the plain text are valid JSON but not objects, so they are refused like the
    // empty, cut off and badly punctuated ones.
    for (const char* bad : {"", "{", "[1, 2]", "\"text\"", "{\"Version\": 1,}"}) {
        // Cleared each time, so the error found below belongs to this text and not to an earlier
        // one.
        run.world.log().clear();
        EXPECT_FALSE(handler.parseResponse(bad)) << bad;
        EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, "SelfCrossPromo: Json parse error")) << bad;
    }
}

// An iOS list is ignored here, so the descriptor is read but holds no game: nothing to draw, no
// callback on the button, and no request for the icon it names.
TEST_F(SelfPromoTest, AListWithoutAndroidGamesShowsNothingAndBindsNothing) {
    server.file("/self.json", R"({"Version": 1, "AppsList-iOS": [{"Id": "x", "IconUrl": "icon0.png"}]})");
    PromoRun run(data);
    game::SelfCrossPromotionHandler& handler = launch(run);
    EXPECT_EQ(handler.currentDescriptor()->AppsCount, 0);
    EXPECT_EQ(promo_test::bindings(*handler.PlayBtn), 0u);
    EXPECT_EQ(server.requests("/icon0.png"), 0);
}

// A missing icon does not end the loop: the next ones are still tried, in the order of the list
// and once each.
TEST_F(SelfPromoTest, FailingIconsAreLoggedInIndexOrderAndTheLoopGoesOn) {
    server.file("/self.json", selfDescriptor(1, 3, "gone"));
    for (int i = 0; i < 3; ++i) server.status("/gone" + std::to_string(i) + ".png", 404);
    PromoRun run(data);
    launch(run);
    // Each icon writes two lines, the cause and then the consequence, so three icons give six. The
    // second text is spelled as the log writes it, because the comparison is exact.
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        expected.push_back("SelfCrossPromo: WWW error: HTTP 404 Not Found");
        expected.push_back("SelfCrossPromo: Failded to load image");
    }
    std::vector<std::string> got;
    for (const rt::LogLine& l : run.world.log().lines())
        if (l.level == rt::LogLevel::Error) got.push_back(l.text);
    // All error lines of the run are compared, so an additional error or another order fails too.
    EXPECT_EQ(got, expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.requests("/gone" + std::to_string(i) + ".png"), 1);
}

TEST_F(SelfPromoTest, ACacheThatNoLongerParsesIsReplacedByAFreshDownload) {
    // The damaged text names version 9. If that number counted, the served version 1 would be
    // refused as older; the text has to be treated as no cache at all.
    data.write(std::string(SelfCrossPromoUtils::MORE_APPS_FILENAME), "{\"Version\": 9, truncated");
    server.file("/self.json", selfDescriptor(1, 2));
    PromoRun run(data);
    launch(run);
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, "SelfCrossPromo: Json parse error"));
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: First time file load"));
    EXPECT_EQ(cached(), selfDescriptor(1, 2));
    EXPECT_TRUE(icon(1));
}

// The version of the cached icons is kept in a file of its own. When it differs from the cached
// list's version, the icons belong to an older list and are fetched again.
TEST_F(SelfPromoTest, IconsOfAnOlderListAreFetchedAgainAfterAKillBetweenTheTwo) {
    server.file("/self.json", selfDescriptor(1, 2));
    {
        PromoRun first(data);
        launch(first);
    }
    // What a kill leaves after the new list was written and before its icons came.
    data.write(std::string(SelfCrossPromoUtils::MORE_APPS_FILENAME), selfDescriptor(2, 2));
    PromoRun later(data);
    launch(later);
    // The server still offers version 1, which is not newer than the cached 2. The second request
    // for each icon therefore comes from the icons' own version, 1 against 2, and not from a new
    // download of the list.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(server.requests("/icon" + std::to_string(i) + ".png"), 2) << i;
    // Brought up to the list's version once the icons have arrived, so the third launch finds both
    // equal.
    EXPECT_EQ(promo_test::fileText(data, std::string(SelfCrossPromoUtils::ICONS_VERSION_FILENAME)), "2");
    // From now on the icons are known to belong to the list: nothing is fetched.
    PromoRun third(data);
    launch(third);
    EXPECT_EQ(server.requests("/icon0.png"), 2);
}

// The single game is the running app, so its icon is hidden. The button is still bound and opens
// the app's own store page.
TEST_F(SelfPromoTest, TheRunningAppItselfHidesTheIconAndKeepsTheBinding) {
    server.file(
        "/self.json",
        R"({"Version": 1, "AppsList-Android": [{"IconUrl": "icon0.png", "Id": "com.kestrellane.goldenhour"}]})");
    PromoRun run(data);
    game::SelfCrossPromotionHandler& handler = launch(run);
    EXPECT_FALSE(handler.PromoImage->object().activeSelf());
    handler.PlayBtn->click();
    EXPECT_EQ(run.world.device().openedUrls().back(),
              "https://play.google.com/store/apps/details?id=com.kestrellane.goldenhour");
}

// The id becomes one value of the link's query, so its space, ampersand, equals sign and slashes
// are encoded and cannot add parameters or path parts; the dots stay as they are.
TEST_F(SelfPromoTest, AnIdFromTheDocumentIsPercentEncodedInTheStoreLink) {
    server.file("/self.json",
                R"({"Version": 1, "AppsList-Android": [{"IconUrl": "icon0.png", "Id": "a b&c=d/../x"}]})");
    PromoRun run(data);
    game::SelfCrossPromotionHandler& handler = launch(run);
    handler.PlayBtn->click();
    EXPECT_EQ(run.world.device().openedUrls().back(),
              "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd%2F..%2Fx");
}

// Each case is a new launch on the same folder, which holds a good version 1. Whatever the server
// does, the error is logged, the run comes to rest and the cached icon stays the same.
TEST_F(SelfPromoTest, BadServersLeaveTheCacheIntactAndTheGameRunning) {
    server.file("/self.json", selfDescriptor(1, 1));
    {
        PromoRun first(data);
        launch(first);
    }
    // Taken once before the cases as the reference that each of them is compared with.
    const std::string icon0 = promo_test::fileText(data, SelfCrossPromoUtils::ImageFileName(0));
    server.stall("/stall.json");
    // 2 << 20 is 2097152 bytes, twice the limit of 1048576 named in the expected error.
    server.file("/big.json", std::string(2 << 20, ' '));
    server.redirect("/ftp.json", "ftp://127.0.0.1/self.json");
    server.status("/404.json", 404);
    server.file("/garbage.json", "\x01\x02\x03 no json");
    // This descriptor is good and newer, and only its icon is bad. It stands last in the table
    // because it replaces the cached list, which the other cases expect to find at version 1.
    server.file("/v2.json", selfDescriptor(2, 1, "bad"));
    server.file("/bad0.png", "garbage bytes, not a picture");
    // An app's field nested a hundred thousand deep, well under the size cap.
    server.file("/deep.json", R"({"Version": 5, "AppsList-Android": [{"AppTitle": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}]}");
    // Never stalled, never done: only the deadline ends it.
    server.trickle("/trickle.json", 1 << 20, 16, ' ');
    // The error is a std::string and not a literal, since one of the texts contains the server's
    // address, known only at run time.
    struct Case {
        const char* path;
        std::string error;
    };
    const Case cases[] = {
        {"/stall.json", "SelfCrossPromo: WWW error: Operation too slow"},
        {"/big.json", "SelfCrossPromo: WWW error: the response is larger than the limit of 1048576 bytes"},
        {"/ftp.json", "SelfCrossPromo: WWW error: redirected to ftp://127.0.0.1/self.json"},
        {"/404.json", "SelfCrossPromo: WWW error: HTTP 404 Not Found"},
        {"/garbage.json", "SelfCrossPromo: Error parsing downloaded descriptor file"},
        {"/deep.json", "SelfCrossPromo: Json parse error: the downloaded descriptor " +
                           server.url("/deep.json") + " is nested deeper than 64 levels"},
        {"/trickle.json", "SelfCrossPromo: WWW error: not done within the deadline of 2 s"},
        {"/v2.json", "is neither a PNG nor a JPEG"},
    };
    game::PromoSettings settings;
    settings.descriptorDeadlineSeconds = 2;  // past the stall rule's second
    for (const Case& c : cases) {
        PromoRun run(data);
        // Shortened to one second so that the stalled answer is ended by the speed rule, before
        // the deadline of two seconds.
        run.world.web().settings().lowSpeedSeconds = 1;
        // Any byte a second is speed enough for the trickle, so on a loaded machine that slows its
        // server it still meets the deadline rather than the speed rule.
        if (std::string(c.path) == "/trickle.json") run.world.web().settings().lowSpeedBytesPerSecond = 1;
        run.openPopup(server.url(c.path), settings);
        run.settle();
        EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, c.error)) << c.path;
        // Holds for the newer list too: the bytes that are no picture must not take the place of
        // the old icon.
        EXPECT_EQ(promo_test::fileText(data, SelfCrossPromoUtils::ImageFileName(0)), icon0) << c.path;
        // The one case whose descriptor is accepted, so the cached text is allowed to change
        // there.
        if (std::string(c.path) != "/v2.json") {
            EXPECT_EQ(cached(), selfDescriptor(1, 1)) << c.path;
        }
    }
}

// The limit here covers the whole pass over the icons, not one download. The first icon arrives,
// the second uses up the time, and the popup then shows the game whose icon it has.
TEST_F(SelfPromoTest, TheIconPassStopsAfterItsTimeAndGoesOnWithTheIconsItHas) {
    server.file("/self.json", selfDescriptor(1, 3, "slow"));
    server.file("/slow0.png", promo_test::assetBytes("promo/media/icon0.png"), "image/png");
    server.trickle("/slow1.png", 8 << 20, 16);  // would take hours at this pace
    server.file("/slow2.png", promo_test::assetBytes("promo/media/icon2.png"), "image/png");
    game::PromoSettings settings;
    settings.iconPassSeconds = 0.5;
    PromoRun run(data);
    // Keeps the speed rule from ending the trickle early, so the time limit of the pass is what
    // stops it.
    run.world.web().settings().lowSpeedBytesPerSecond = 1;
    game::SelfCrossPromotionHandler& handler = run.openPopup(url(), settings);
    run.settle(5);
    // The pass may take 0.5 s; the rest up to 1.5 s is room for the descriptor, the first icon and
    // the display.
    EXPECT_LT(run.world.clock().realTime(), 1.5);
    // The pass gave up on the second icon and left the third for the next one.
    EXPECT_TRUE(run.world.log().contains(
        rt::LogLevel::Warning, "the icons took longer than 0.5 s; the popup goes on with those it has"));
    // This icon is served and would come at once; it is not asked for because the time was already
    // up.
    EXPECT_EQ(server.requests("/slow2.png"), 0);
    EXPECT_TRUE(icon(0));
    EXPECT_FALSE(icon(1));
    // Games 1 and 2 have no icon, so game 0 is the one left to show, whatever the draw gave first.
    EXPECT_EQ(handler.id, "com.other.game0");
    ASSERT_TRUE(handler.PromoImage->sprite.texture);
    EXPECT_NE(handler.PromoImage->sprite.texture->source.find(SelfCrossPromoUtils::ImageFileName(0)),
              std::string::npos);
}

// Tests two limits: a list of 40 games is read up to index 31, and a cache folder that has reached
// its size limit gets no new media.
TEST_F(SelfPromoTest, AListIsReadToItsThirtySecondGameAndTheCacheToItsCap) {
    std::string list = selfDescriptor(1, 40, "many");
    server.file("/self.json", list);
    for (int i = 0; i < 40; ++i)
        server.file("/many" + std::to_string(i) + ".png", promo_test::assetBytes("promo/media/icon0.png"),
                    "image/png");
    {
        PromoRun run(data);
        game::SelfCrossPromotionHandler& handler = launch(run);
        EXPECT_EQ(handler.currentDescriptor()->AppsCount, 32);
        // Counted through lines() and not just looked for, as the notice must appear a single
        // time.
        EXPECT_EQ(run.lines("SelfCrossPromo: the downloaded descriptor " + url() +
                            " lists 40 games; only the first 32 are read")
                      .size(),
                  1u);
        // Index 31 is the 32nd game and the last one read; index 32 must neither be requested nor
        // stored.
        EXPECT_EQ(server.requests("/many31.png"), 1);
        EXPECT_EQ(server.requests("/many32.png"), 0);
        EXPECT_FALSE(icon(32));
    }
    // A cache folder at its cap: missing icons are not fetched again, and the log says why.
    test_support::TempFolder full;
    server.file("/self.json", selfDescriptor(1, 3, "many"));
    {
        PromoRun first(full);
        first.openPopup(url());
        first.settle();
    }
    // The gap gives the next launch a reason to download; with all icons present the limit would
    // not be put to the test.
    std::filesystem::remove(full / SelfCrossPromoUtils::ImageFileName(2));
    rt::Log log;
    game::PromoSettings settings;
    // Measured after the icon was removed, so the folder stands exactly at its limit and the check
    // has to refuse at equality, not just above it.
    settings.maxCacheBytes = rt::DataFiles(full.path().string(), log).totalBytes();
    PromoRun run(full);
    run.openPopup(url(), settings);
    run.settle();
    EXPECT_FALSE(std::filesystem::exists(full / SelfCrossPromoUtils::ImageFileName(2)));
    EXPECT_TRUE(run.world.log().contains(
        rt::LogLevel::Error, "SelfCrossPromo: WWW error: the cache folder holds " +
                                 std::to_string(settings.maxCacheBytes) + " bytes, at its limit of " +
                                 std::to_string(settings.maxCacheBytes) + ": no new media is fetched"));
    EXPECT_EQ(server.requests("/many2.png"), 2);  // the first launch, and the 32-game list before it
}

// In the new list game 1 alone has an icon that can be fetched. Whichever game is drawn first, the
// popup must end on 1, with its picture and its link together.
TEST_F(SelfPromoTest, TheIconAndThePlayButtonAlwaysBelongToTheSameGame) {
    // Every seed: a forced pass whose chosen game's icon did not come shows a game whose icon did.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        test_support::TempFolder folder;
        server.file("/self.json", selfDescriptor(1, 3));
        {
            // The same seed serves both launches of a round, so a failing round can be repeated
            // from the number in the trace.
            PromoRun first(folder, seed);
            first.openPopup(url());
            first.settle();
        }
        server.file("/self.json", selfDescriptor(2, 3, "new"));
        server.status("/new0.png", 404);
        server.file("/new1.png", promo_test::assetBytes("promo/media/icon1.png"), "image/png");
        server.status("/new2.png", 404);
        PromoRun later(folder, seed);
        game::SelfCrossPromotionHandler& handler = later.openPopup(url());
        later.settle();
        // Six seeds vary the draw, but the outcome may not vary, because 0 and 2 have no icon of
        // the new list.
        EXPECT_EQ(handler.randomNumberofApps, 1);
        ASSERT_TRUE(handler.PromoImage->sprite.texture);
        // The texture remembers the file it was read from, so its source names the game it belongs
        // to.
        EXPECT_NE(handler.PromoImage->sprite.texture->source.find(SelfCrossPromoUtils::ImageFileName(1)),
                  std::string::npos);
        handler.PlayBtn->click();
        EXPECT_EQ(later.world.device().openedUrls().back(),
                  "https://play.google.com/store/apps/details?id=com.other.game1");
    }
}

// With the list unreadable, the icons can no longer be matched to games, so they are deleted even
// where their version file looks right.
TEST_F(SelfPromoTest, AnUnreadableCacheTakesItsIconsWithIt) {
    data.write(std::string(SelfCrossPromoUtils::MORE_APPS_FILENAME), "{\"Version\": 1, cut short");
    data.write(SelfCrossPromoUtils::ImageFileName(0), promo_test::assetBytes("promo/media/icon2.png"));
    // Index 7 is outside the new one-game list. No download would overwrite it, so it disappears
    // only if it is deleted.
    data.write(SelfCrossPromoUtils::ImageFileName(7), promo_test::assetBytes("promo/media/icon2.png"));
    // Equal to the version of the list served next. Going by this number alone, the old icon 0
    // would count as current and be shown for the new game.
    data.write(std::string(SelfCrossPromoUtils::ICONS_VERSION_FILENAME), "1");
    server.file("/self.json", selfDescriptor(1, 1));
    PromoRun run(data);
    launch(run);
    EXPECT_FALSE(icon(7));
    EXPECT_EQ(server.requests("/icon0.png"), 1);
    // The old file held sample picture 2, so these bytes show that icon 0 was really fetched anew.
    EXPECT_EQ(promo_test::fileText(data, SelfCrossPromoUtils::ImageFileName(0)),
              promo_test::assetBytes("promo/media/icon0.png"));
}

// Hiding the window frees the icon's texture and keeps its file name; showing it again loads the
// picture from that file. This holds only for a texture that nobody else uses.
TEST_F(SelfPromoTest, TheIconsPixelsGoWhileThePopupIsHiddenAndComeBackWhenItShows) {
    server.file("/self.json", selfDescriptor(1, 2));
    PromoRun run(data);
    game::SelfCrossPromotionHandler& handler = launch(run);
    ASSERT_TRUE(handler.PromoImage->sprite.texture);
    // Noted before hiding, because the texture that carries the name is gone afterwards.
    const std::string file = handler.PromoImage->sprite.texture->source;
    auto& picture = *handler.PromoImage->object().getComponent<game::PromoPicture>();
    // The window is the icon's parent, so the picture must react although its own object was not
    // switched off directly.
    handler.PromoWindow->setActive(false);
    EXPECT_FALSE(handler.PromoImage->sprite.texture);
    // The remembered file is what the picture is loaded from later; it is empty again once the
    // icon is back.
    EXPECT_EQ(picture.released(), file);
    handler.PromoWindow->setActive(true);
    ASSERT_TRUE(handler.PromoImage->sprite.texture);
    EXPECT_EQ(handler.PromoImage->sprite.texture->source, file);
    EXPECT_EQ(handler.PromoImage->sprite.texture->width, 256);
    EXPECT_EQ(picture.released(), "");
    // A texture someone else also holds is theirs to keep.
    auto shared = std::make_shared<rt::Texture>(rt::Texture{2, 2, std::vector<uint8_t>(16, 1), "account"});
    handler.PromoImage->sprite.texture = shared;
    handler.PromoWindow->setActive(false);
    // The local pointer is a second owner. Dropping the texture would free no memory, and the
    // picture has no file to read it from again, so it stays in place.
    EXPECT_EQ(handler.PromoImage->sprite.texture, shared);
}

}  // namespace
