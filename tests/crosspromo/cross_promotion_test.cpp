// The home and loading promotion against a server on 127.0.0.1: media cached per game, the spots shown
// by what is available, the account's branding when nothing is, and servers that misbehave.
#include <gtest/gtest.h>

#include <filesystem>

#include "crosspromo/cross_promo_utils.h"
#include "promo_world.h"

namespace {

using game::CrossPromoUtils;
using ImageType = game::CrossPromoUtils::ImageType;
using promo_test::generalDescriptor;
using promo_test::PromoRun;

// Each test gets a fresh fixture, and so a new server whose request counts start at zero and an
// empty data folder. The folder outlives the runs opened on it, so a second PromoRun in the same
// test finds what the first one cached, as a later launch of the app would.
class CrossPromotionTest : public ::testing::Test {
protected:
    // The sample media is up before a test body starts, so a plain test adds just its descriptor.
    // Serving a path again replaces what it held, which is how tests swap in a new list or a
    // damaged file.
    CrossPromotionTest() { promo_test::serveSampleMedia(server); }
    std::string url() const { return server.url("/general.json"); }
    // An empty address stands for the served general.json. The call returns once downloads and
    // routines are over, so a test can look at files and flags at once. The reference points into
    // the run's scene and must not outlive the run.
    game::CrossPromotion& launch(PromoRun& run, const std::string& address = "") {
        game::CrossPromotion& promotion = run.openPromotion(address.empty() ? url() : address);
        run.settle();
        return promotion;
    }
    bool has(const std::string& name) const { return std::filesystem::exists(data / name); }
    // True when all three files of game i are cached. A false result says just that at least one
    // is missing, so tests about deletion ask has() for each file instead.
    bool media(int i) const {
        return has(CrossPromoUtils::VideoFileName(i)) &&
               has(CrossPromoUtils::ImageFileName(i, ImageType::Icon)) &&
               has(CrossPromoUtils::ImageFileName(i, ImageType::Promo));
    }

    test_support::TestServer server;
    test_support::TempFolder data;
};

// Follows one launch from an empty folder to both spots: the cache first, then the home spot and
// its button, then the loading spot and its looping video.
TEST_F(CrossPromotionTest, AFirstStartCachesEveryGamesMediaAndShowsAGame) {
    server.file("/general.json", generalDescriptor(1, 3));
    PromoRun run(data);
    game::CrossPromotion& p = launch(run);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(media(i)) << i;
    // The cache keeps the descriptor's text byte for byte, so it can be compared with a second
    // call of the generator.
    EXPECT_EQ(promo_test::fileText(data, std::string(CrossPromoUtils::MORE_APPS_FILENAME)),
              generalDescriptor(1, 3));
    // The message and the folder are joined without a space, and the expected text has to be built
    // the same way.
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: Descriptor downloaded" + data.path().string()));
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: First time file load"));
    EXPECT_TRUE(p.isVideoAvailable && p.isIconAvailable && p.isPromoAvailable);

    // The home spot loops a game's video; its button opens that game, once.
    run.driver.run(0.5);
    EXPECT_TRUE(p.HomeVideoPlayer->isPlaying());
    // The image shows the player's target texture itself; equal pointers prove that the spot
    // displays the video and not a still picture.
    EXPECT_EQ(p.HomeImage->sprite.texture, p.HomeVideoPlayer->targetTexture);
    // rfind with position 0 can match at the very start and nowhere else, so it is a "starts with"
    // check. Which of the three games was drawn is left open.
    EXPECT_EQ(p.HomeGameNameText->text.rfind("Game ", 0), 0u);
    EXPECT_EQ(promo_test::bindings(*p.HomeButton), 1u);
    p.HomeButton->click();
    // One click must give one address. A second binding left on the button would open the page
    // twice and make this 2.
    EXPECT_EQ(run.world.device().openedUrls().size(), 1u);
    EXPECT_EQ(run.world.device().openedUrls()[0].rfind(
                  "https://play.google.com/store/apps/details?id=com.other.game", 0),
              0u);

    // The loading spot: a game's video and icon, its title and account.
    p.ShowLoadingCrossPromotion();
    run.driver.run(0.2);
    EXPECT_TRUE(p.LoadingVideoPlayer->isPlaying());
    // An assertion, because the next line reads through the texture pointer.
    ASSERT_TRUE(p.LoadingScreenIcon->sprite.texture);
    // The sample icons are 256 pixels wide and the account's icon is 2, so the width tells a
    // game's icon from the branding.
    EXPECT_EQ(p.LoadingScreenIcon->sprite.texture->width, 256);
    EXPECT_EQ(p.LoadingAccountText->text.rfind("Account ", 0), 0u);
    EXPECT_EQ(promo_test::bindings(*p.LoadingButton), 1u);
    // The video loops: stopped at its end and prepared again.
    run.driver.run(3.2);
    EXPECT_TRUE(p.LoadingVideoPlayer->isPlaying());
    EXPECT_GE(p.LoadingVideoPlayer->loops(), 1);
}

// With "-" for each address the games exist but offer no media, so all three flags stay false and
// both spots fall back to the account's name, icon, video and link.
TEST_F(CrossPromotionTest, GamesWithoutMediaLeaveBothSpotsToTheAccount) {
    server.file("/general.json", generalDescriptor(1, 2, "-"));
    PromoRun run(data);
    game::CrossPromotion& p = launch(run);
    EXPECT_EQ(server.requests(), 1);  // the descriptor, nothing else
    EXPECT_FALSE(p.isVideoAvailable || p.isIconAvailable || p.isPromoAvailable);
    // The pointers are compared: the spot must use the very texture the scene was given for the
    // account.
    EXPECT_EQ(p.HomeImage->sprite.texture, p.AccountIcon);
    EXPECT_EQ(p.HomeGameNameText->text, "Our Account");
    p.HomeButton->click();
    // The account's link is opened as it was set, with its plus sign untouched, unlike a game's
    // link, which is built from an id.
    EXPECT_EQ(run.world.device().openedUrls().back(), "https://store.example/dev?id=Our+Account");

    p.ShowLoadingCrossPromotion();
    run.driver.run(0.2);
    EXPECT_EQ(p.LoadingVideoPlayer->clip.name, "account_promo");
    EXPECT_TRUE(p.LoadingVideoPlayer->isPlaying());
    EXPECT_EQ(p.LoadingScreenIcon->sprite.texture, p.AccountIcon);
    EXPECT_EQ(p.LoadingGameNameText->text, "Our Account");
    // The account's name already stands in the game label, so the separate account line is hidden
    // while the spot as a whole stays active.
    EXPECT_FALSE(p.LoadingAccountText->object().activeSelf());
    EXPECT_TRUE(p.LoadingCrossPromotionObject->activeSelf());
}

// One real game is cached, then the flags are overwritten by hand. Video with icon shows the
// video, icon with promo picture shows the picture, no flag at all shows the account, and the
// pairs or single flags listed as "unchanged" leave the spot as it was.
TEST_F(CrossPromotionTest, TheLoadingSpotFollowsTheThreeFlags) {
    server.file("/general.json", generalDescriptor(1, 1));
    PromoRun run(data);
    game::CrossPromotion& p = launch(run);
    struct Case {
        bool video, icon, promo;
        const char* shows;  // "video", "picture", "account" or "unchanged"
    };
    const Case cases[] = {{true, true, false, "video"},      {true, false, true, "unchanged"},
                          {false, true, true, "picture"},    {false, true, false, "unchanged"},
                          {false, false, true, "unchanged"}, {false, false, false, "account"}};
    for (const Case& c : cases) {
        // Wipes what the previous case left. Without the reset an "unchanged" case would be read
        // as whatever the case before it showed.
        p.LoadingVideoPlayer->Stop();
        p.LoadingImage->sprite = {};
        // A marker no game or account uses as its title; finding it afterwards means the call did
        // not touch the label.
        p.LoadingGameNameText->text = "before";
        p.isVideoAvailable = c.video, p.isIconAvailable = c.icon, p.isPromoAvailable = c.promo;
        p.ShowLoadingCrossPromotion();
        // The label is asked before the textures, since comparing textures says nothing about a
        // spot that was left alone. The account is recognised by its name, and what remains is
        // split by whether the image shows the player's target texture.
        std::string shows = p.LoadingGameNameText->text == "before"        ? "unchanged"
                            : p.LoadingGameNameText->text == "Our Account" ? "account"
                            : p.LoadingImage->sprite.texture == p.LoadingVideoPlayer->targetTexture
                                ? "video"
                                : "picture";
        // On failure the three flags print as digits: 110 is video and icon without the promo
        // picture.
        EXPECT_EQ(shows, c.shows) << c.video << c.icon << c.promo;
    }
}

// Version 1 is served to both launches. The second must keep what is cached, yet still notice the
// one icon that was removed in between.
TEST_F(CrossPromotionTest, AnEqualVersionDeletesNothingAndFetchesWhatIsMissing) {
    server.file("/general.json", generalDescriptor(1, 2));
    {
        // The inner block ends the first run before the folder is changed, so the later run knows
        // nothing but the files.
        PromoRun first(data);
        launch(first);
    }
    std::filesystem::remove(data / CrossPromoUtils::ImageFileName(1, ImageType::Icon));
    PromoRun later(data);
    launch(later);
    EXPECT_TRUE(media(0) && media(1));
    // One request from the first launch and one to replace the removed file; video0, which was
    // still there, stays at one.
    EXPECT_EQ(server.requests("/media/icon1.png"), 2);
    EXPECT_EQ(server.requests("/media/video0.mp4"), 1);
    EXPECT_EQ(later.lines("SelfCrossPromo: Downloaded version is not new.").size(), 1u);
}

// The list goes from version 1 with three games to version 2 with two. Game 2 has to vanish, and
// games 0 and 1 have to be fetched anew although their addresses are the same.
TEST_F(CrossPromotionTest, AHigherVersionDeletesTheOldListsMediaBeforeFetchingTheNew) {
    server.file("/general.json", generalDescriptor(1, 3));
    {
        PromoRun first(data);
        launch(first);
    }
    server.file("/general.json", generalDescriptor(2, 2));
    PromoRun later(data);
    launch(later);
    // Index 2 is not in the new list, so no download could overwrite its files; they are gone
    // because the old list's media was deleted.
    EXPECT_FALSE(has(CrossPromoUtils::VideoFileName(2)));
    EXPECT_FALSE(has(CrossPromoUtils::ImageFileName(2, ImageType::Icon)));
    EXPECT_TRUE(media(0) && media(1));
    // The second request shows that the old file was removed first. Had it stayed, its unchanged
    // name would have passed for the new list's video.
    EXPECT_EQ(server.requests("/media/video1.mp4"), 2);
}

// A game's loading picture comes before its icon, and a failure there gives up that game's icon.
// The other game in the list is not affected.
TEST_F(CrossPromotionTest, AFailedLoadingPictureSkipsThatGamesIcon) {
    server.file("/general.json", generalDescriptor(1, 2));
    server.status("/media/loading0.jpg", 404);
    PromoRun run(data);
    launch(run);
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                         "SelfCrossPromo - DownloadPromos: WWW error: HTTP 404"));
    // The icon is served and would have arrived; zero requests show that it was skipped, not that
    // it failed.
    EXPECT_EQ(server.requests("/media/icon0.png"), 0);
    EXPECT_EQ(server.requests("/media/icon1.png"), 1);
}

// The single entry carries the id that PromoRun gives the app. A draw that repeats until it finds
// another game could not end, so both spots must turn to the account.
TEST_F(CrossPromotionTest, AListOfOnlyThisAppShowsTheAccountInsteadOfDrawingForEver) {
    // All three media addresses are good, so the id alone rules this game out.
    server.file("/general.json",
                R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Us", "VideoURL": "media/video0.mp4",
                    "IconURL": "media/icon0.png", "LoadingImageURL": "media/loading0.jpg",
                    "Id": "com.kestrellane.goldenhour"}]})");
    PromoRun run(data);
    game::CrossPromotion& p = launch(run);
    EXPECT_EQ(p.HomeGameNameText->text, "Our Account");
    p.ShowLoadingCrossPromotion();
    EXPECT_EQ(p.LoadingGameNameText->text, "Our Account");
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Warning, "no game other than this app"));
}

// Without an address the home spot is switched off as a whole, while the loading spot still shows
// the account.
TEST_F(CrossPromotionTest, NoDescriptorAddressTurnsTheHomeSpotOff) {
    PromoRun run(data);
    // launch() would replace an empty address by the served one, so the scene opens with a dummy
    // word. The address is cleared afterwards and the load is repeated by hand.
    game::CrossPromotion& p = launch(run, "none");
    // A scene with account 42 and no address of its own.
    p.configFileUrl.clear();
    p.LoadJsonFile();
    EXPECT_FALSE(p.HomeCrossPromotionObject->activeSelf());
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                         "No or invalid cross promotion link, disabling cross promotions."));
    p.ShowLoadingCrossPromotion();
    EXPECT_EQ(p.LoadingGameNameText->text, "Our Account");
}

TEST_F(CrossPromotionTest, TheAccountTableSetsTheAddressAndTheAccount) {
    PromoRun run(data);
    // The local server's address goes in, but account 2 has its own entry: the address, name and
    // link read back below are the table's, not the scene's.
    game::CrossPromotion& p = run.openPromotion(url(), 2);
    EXPECT_EQ(p.configFileUrl, "https://promo.sirenroadgames.example/crosspromo/general.json");
    EXPECT_EQ(p.AccountName, "Siren Road Games");
    EXPECT_EQ(p.PlayAccountUrl, "https://play.google.com/store/apps/developer?id=Siren+Road+Games");
    run.settle();
    // A scenario or headless run reaches only this machine.
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                         "DownloadJsonDescriptor: WWW error: this run reaches loopback"));
}

// A descriptor that cannot be parsed has no version to compare, so the launch goes on as a first
// start and downloads the list and its media.
TEST_F(CrossPromotionTest, ACacheThatNoLongerParsesCountsAsNone) {
    // Written before the run exists, as the damaged file must already be there when the scene
    // starts.
    data.write(std::string(CrossPromoUtils::MORE_APPS_FILENAME), "{ not json");
    server.file("/general.json", generalDescriptor(1, 1));
    PromoRun run(data);
    launch(run);
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, "SelfCrossPromo: Json parse error"));
    EXPECT_TRUE(run.world.log().contains("SelfCrossPromo: First time file load"));
    EXPECT_TRUE(media(0));
}

// Serves three kinds of bad media: words instead of a video, a picture with absurd dimensions and
// a picture that is cut off after its first bytes. Then a file damaged in the cache itself is
// tried.
TEST_F(CrossPromotionTest, BadMediaIsNeverCachedAndTheGameRunsOn) {
    server.file("/general.json", generalDescriptor(1, 1, ""));
    server.file("/media/video0.mp4", "not a video at all, just words");
    std::string huge = promo_test::assetBytes("promo/media/icon0.png");
    // In a PNG, bytes 16 to 23 hold width and height, four bytes each with the highest first;
    // 0x000186a0 is 100000. At four bytes a pixel that would be 40 GB of pixels. The length 8 is
    // given because the text contains zero bytes and would otherwise end at once.
    huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));  // 100000 x 100000
    server.file("/media/icon0.png", huge);
    // Begins like a JPEG but has no picture behind it, so a check of the first bytes alone would
    // accept it.
    server.file("/media/loading0.jpg", "\xff\xd8\xff garbage");
    PromoRun run(data);
    game::CrossPromotion& p = launch(run);
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                         "DownloadVideo: WWW error: " + server.url("/media/video0.mp4") +
                                             " is neither an MP4 nor a WebM video"));
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, "DownloadPromos: WWW error"));
    // The rejected downloads leave no file under a cached name, so a later launch cannot mistake
    // them for good media.
    EXPECT_FALSE(has(CrossPromoUtils::VideoFileName(0)));
    EXPECT_FALSE(has(CrossPromoUtils::ImageFileName(0, ImageType::Promo)));
    p.ShowLoadingCrossPromotion();
    run.driver.run(0.5);
    EXPECT_EQ(p.LoadingGameNameText->text, "Our Account");

    // A cached file that is no picture shows as none.
    server.file("/media/loading0.jpg", promo_test::assetBytes("promo/media/loading0.jpg"));
    // Both pictures are good from here on, which leaves the video as the one bad file of the
    // second launch.
    server.file("/media/icon0.png", promo_test::assetBytes("promo/media/icon0.png"));
    // Goes straight into the folder under the cached name, past the check that a download has to
    // pass.
    data.write(CrossPromoUtils::VideoFileName(0), "garbage where a video should be");
    PromoRun later(data);
    game::CrossPromotion& again = launch(later);
    again.ShowLoadingCrossPromotion();
    later.driver.run(0.5);
    EXPECT_FALSE(again.LoadingVideoPlayer->isPlaying());
    EXPECT_TRUE(later.world.log().contains(rt::LogLevel::Error, "not a video file"));
}

// Looks into the folder in the middle of a download: the bytes gather under a partial name, and
// the final name appears only for a complete and valid video.
TEST_F(CrossPromotionTest, AVideoStreamsIntoAPartialFileAndOnlyAWholeOneIsCached) {
    server.file("/general.json", generalDescriptor(1, 1));
    server.trickle("/media/video0.mp4", 400000, 4096);  // not a video: it is never given its name
    PromoRun run(data);
    // No settle here, as the test needs the download while it is still under way.
    run.openPromotion(url());
    // Gives the size of the partial file, or 0 if there is none. The name is matched by its
    // beginning, so whatever follows it does not matter.
    auto partial = [&] {
        for (const std::string& name : run.world.files().list())
            if (name.rfind(".partial-CPVideo_0.mp4", 0) == 0) return std::filesystem::file_size(data / name);
        // The type is spelled out because both returns of the lambda must agree with what
        // file_size gives.
        return std::uintmax_t(0);
    };
    // Waits at most five seconds for the first bytes on disk. They arrive before the body is
    // complete, which shows that it is streamed and not collected in memory first.
    ASSERT_TRUE(run.driver.runUntil([&] { return partial() > 0; }, 5));
    EXPECT_FALSE(has(CrossPromoUtils::VideoFileName(0)));
    run.settle();
    // The partial file is cleared away after the rejection too.
    EXPECT_EQ(partial(), 0u);
    EXPECT_FALSE(has(CrossPromoUtils::VideoFileName(0)));
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error, "is neither an MP4 nor a WebM video"));
}

// The limit counts characters, not bytes: 64 pass unchanged, and a longer text keeps 63 and gets
// an ellipsis, which makes 64 again.
TEST_F(CrossPromotionTest, TextsFromTheDescriptorAreCutToWhatALabelHolds) {
    struct Case {
        std::string text, shown;
    };
    const std::string e = "\xc3\xa9";  // é: two bytes, one character
    std::string sixtyFour(64, 'a'), accents, cutAccents;
    // 70 accents are 140 bytes. A cut by bytes would keep too few of them or split one in half;
    // the expected text has 63 whole ones and the ellipsis.
    for (int i = 0; i < 70; ++i) accents += e;
    for (int i = 0; i < 63; ++i) cutAccents += e;
    const Case cases[] = {
        {"Fire Rescue Rush", "Fire Rescue Rush"},
        {sixtyFour, sixtyFour},
        {sixtyFour + "b", std::string(63, 'a') + "\u2026"},
        {std::string(300000, 'T'), std::string(63, 'T') + "\u2026"},
        {accents, cutAccents + "\u2026"},
    };
    for (const Case& c : cases) {
        nlohmann::json list = nlohmann::json::array();
        // A single game makes the draw certain. It has no video, so the loading spot shows its
        // icon and picture together with both labels.
        list.push_back({{"AppTitle", c.text},
                        {"VideoURL", "-"},
                        {"IconURL", "media/icon0.png"},
                        {"LoadingImageURL", "media/loading0.jpg"},
                        {"Id", "com.other.game0"},
                        {"AccountName", c.text}});
        server.file("/long.json", nlohmann::json{{"Version", 1}, {"AppsList-Android", list}}.dump());
        // Every case has version 1, so in a shared folder the second list would count as not new
        // and the first text would stay.
        test_support::TempFolder folder;
        PromoRun run(folder);
        game::CrossPromotion& p = run.openPromotion(server.url("/long.json"));
        run.settle();
        // Prints the length of the text and not the text itself, which is 300000 letters in one
        // case.
        EXPECT_EQ(p.HomeGameNameText->text, c.shown) << c.text.size();
        p.ShowLoadingCrossPromotion();
        EXPECT_EQ(p.LoadingGameNameText->text, c.shown) << c.text.size();
        EXPECT_EQ(p.LoadingAccountText->text, c.shown) << c.text.size();
    }
}

// Once the descriptor is unreadable, nothing tells which game a cached file belongs to. Files 0, 3
// and 5 must therefore go before the new list's one game is fetched.
TEST_F(CrossPromotionTest, AnUnreadableCacheTakesEveryCachedMediaFileWithIt) {
    // The old list's files, under a descriptor that no longer reads.
    for (const std::string& bad : {std::string("{ cut short"), std::string(2 << 20, ' ')}) {
        SCOPED_TRACE(bad.size());
        // The first case leaves a good cache behind, so the second needs a folder of its own.
        test_support::TempFolder folder;
        folder.write(std::string(CrossPromoUtils::MORE_APPS_FILENAME), bad);
        // Sample video 1 is stored as file 0. If it survived, its bytes would differ from video 0,
        // which the server now offers under that name.
        folder.write(CrossPromoUtils::VideoFileName(0), promo_test::assetBytes("promo/media/video1.mp4"));
        folder.write(CrossPromoUtils::VideoFileName(5), promo_test::assetBytes("promo/media/video2.mp4"));
        folder.write(CrossPromoUtils::ImageFileName(0, ImageType::Icon),
                     promo_test::assetBytes("promo/media/icon1.png"));
        folder.write(CrossPromoUtils::ImageFileName(3, ImageType::Promo),
                     promo_test::assetBytes("promo/media/loading1.jpg"));
        server.file("/general.json", generalDescriptor(1, 1));
        PromoRun run(folder);
        game::CrossPromotion& p = run.openPromotion(url());
        run.settle();
        // Index 5 lies beyond the new one-game list, so nothing would overwrite the file; its
        // absence means that it was deleted.
        EXPECT_FALSE(std::filesystem::exists(folder / CrossPromoUtils::VideoFileName(5)));
        EXPECT_FALSE(std::filesystem::exists(folder / CrossPromoUtils::ImageFileName(3, ImageType::Promo)));
        // The new list's first game plays its own video under its own title.
        EXPECT_EQ(promo_test::fileText(folder, CrossPromoUtils::VideoFileName(0)),
                  promo_test::assetBytes("promo/media/video0.mp4"));
        EXPECT_EQ(promo_test::fileText(folder, CrossPromoUtils::ImageFileName(0, ImageType::Icon)),
                  promo_test::assetBytes("promo/media/icon0.png"));
        EXPECT_EQ(p.HomeGameNameText->text, "Game 0");
    }
}

// A video and an icon that trickle in far too slowly are each ended by their own limit, after
// which the run comes to rest without them.
TEST_F(CrossPromotionTest, EachMediaDownloadEndsAtItsOwnDeadline) {
    server.file("/general.json",
                R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Slow", "VideoURL": "media/slow.mp4",
                    "IconURL": "media/slow.png", "LoadingImageURL": "-", "Id": "com.other.slow"}]})");
    server.trickle("/media/slow.mp4", 64 << 20, 16);
    server.trickle("/media/slow.png", 8 << 20, 16);
    game::PromoSettings settings;
    // The two limits differ so that each log line shows which one ended the download: 0.4 s for
    // the video and 0.6 s for the icon.
    settings.videoDeadlineSeconds = 0.4;
    settings.pictureDeadlineSeconds = 0.6;
    PromoRun run(data);
    // One byte a second now counts as fast enough; otherwise the rule against slow transfers could
    // end the downloads before their deadlines. It is set before the scene opens and starts them.
    run.world.web().settings().lowSpeedBytesPerSecond = 1;
    run.openPromotion(url(), 42, settings);
    // The two deadlines add up to one second, so five leave ample room, while a download that
    // ignored its deadline would fail here.
    run.settle(5);
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                         "DownloadVideo: WWW error: not done within the deadline of 0.4 s"));
    EXPECT_TRUE(run.world.log().contains(rt::LogLevel::Error,
                                         "DownloadIcons: WWW error: not done within the deadline of 0.6 s"));
    EXPECT_FALSE(has(CrossPromoUtils::VideoFileName(0)));
    EXPECT_FALSE(has(CrossPromoUtils::ImageFileName(0, ImageType::Icon)));
}

}  // namespace
