// When the player closes ads (the window), a shown ad is on the screen: a strip for a banner, a card
// with a countdown and a close button for a full-screen ad, above every scene's canvas.
#include <gtest/gtest.h>

#include <string>

#include "ads/main_ad_network_script.h"
#include "ads_world.h"
#include "platform/ui.h"
#include "progress/keys.h"

namespace ads_test {
namespace {

using rt::AdKind;
using rt::AdNetworkId;

// A finger on the centre of the object: it must be the topmost button there.
::testing::AssertionResult tap(rt::World& world, const std::string& path) {
    rt::SceneObject* o = world.find(path);
    // A missing object gives a readable failure with its path, where going on would use a null
    // pointer.
    if (!o) return ::testing::AssertionFailure() << "nothing at " << path;
    rt::Vec2 centre = world.ui().screenRect(*o).center();
    rt::Button* button = world.ui().buttonAt(centre);
    // Finding the object is not enough: something drawn above it would take the tap, so the button
    // found at that point must belong to this same object.
    if (!button || &button->object() != o)
        return ::testing::AssertionFailure() << path << " is not the button there";
    // Press and release both come before the tick, so one frame carries the whole tap.
    world.input().pressPointer(centre);
    world.input().releasePointer(centre);
    world.tick(kFrame);
    return ::testing::AssertionSuccess();
}

// Gives "(none)" when the object or its Text is missing, so a failed comparison prints a value and
// does not crash.
std::string text(rt::World& world, const std::string& path) {
    rt::SceneObject* o = world.find(path);
    return o && o->getComponent<rt::Text>() ? o->getComponent<rt::Text>()->text : "(none)";
}

class Overlay : public ::testing::Test {
protected:
    Overlay() {
        // Without this setting ads close by themselves and no overlay is built, as the last test
        // shows.
        ads.sandbox().settings().playerCloses = true;
        // A scene button under the card, which the card must keep the player from pressing.
        ads.world.scenes().add("Menu", [](rt::SceneBuilder& b) {
            // The fixture loads its own scene and does not call start, so the ads components have
            // to be placed in it here.
            content::addAdsRig(b);
            rt::SceneObject& canvas = b.object("Canvas");
            canvas.addComponent<rt::RectTransform>().stretch();
            canvas.addComponent<rt::Canvas>();
            rt::SceneObject& play = b.object("Play", &canvas);
            // Centred on the canvas at 300 by 120, which puts it under the ad card.
            play.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 120});
            play.addComponent<rt::Image>();
            play.addComponent<rt::Button>();
        });
        ads.world.scenes().load("Menu");
        ads.world.tick(kFrame);
        // Lets the first loads finish, so the tests can show an ad straight away.
        ads.settle();
    }
    AdsWorld ads;
};

TEST_F(Overlay, AFullScreenAdWaitsForThePlayerToCloseIt) {
    ads.ads().ShowMainNet_Interstitial();
    // The overlay follows the ad on the next frame, so it is looked up after a tick.
    ads.world.tick(kFrame);
    rt::SceneObject* screen = ads.world.find("AdOverlay/FullScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->activeInHierarchy());
    // A sample ad, as a test build's player sees it: the network's own name stays in the log.
    EXPECT_EQ(text(ads.world, "AdOverlay/FullScreen/Card/Title"), "Test Ad");
    EXPECT_EQ(text(ads.world, "AdOverlay/FullScreen/Card/Kind"), "Interstitial");
    for (const char* part : {"Title", "Kind", "Countdown", "Note"})
        EXPECT_EQ(text(ads.world, std::string("AdOverlay/FullScreen/Card/") + part).find("AdNetwork"),
                  std::string::npos)
            << part;
    EXPECT_EQ(text(ads.world, "AdOverlay/FullScreen/Card/Countdown"), "Ad ends in 3");
    // The card covers the game: the button under it cannot be reached.
    rt::Vec2 centre = ads.world.ui().screenRect(*ads.world.find("Canvas/Play")).center();
    // The card is itself a button, so a button is found at this point, but it must not be Play.
    EXPECT_NE(&ads.world.ui().buttonAt(centre)->object(), ads.world.find("Canvas/Play"));
    // Five seconds is well past the countdown of 3, and the ad is still up: the countdown ending
    // does not close it.
    run(ads.world, 5.0);
    EXPECT_TRUE(ads.sandbox().fullScreen());
    EXPECT_EQ(text(ads.world, "AdOverlay/FullScreen/Card/Countdown"), "Close the ad");
    EXPECT_TRUE(tap(ads.world, "AdOverlay/FullScreen/Close"));
    ads.world.tick(kFrame);
    EXPECT_FALSE(ads.sandbox().fullScreen());
    // Reads the pointer taken before the close, so the overlay has to hide this object and not
    // destroy it.
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_TRUE(ads.world.log().contains("HandleInterstitialClosed event received"));
    // Closing after the countdown counts as completed; the next test closes earlier and gets a
    // skip.
    EXPECT_TRUE(ads.world.log().contains("Ad closed: MainAdNetwork interstitial (completed)"));
}

TEST_F(Overlay, ClosingARewardedAdBeforeItsCountdownEndsSkipsIt) {
    // This video is requested outside the free-cash flow, so the pending flag is set by hand. It
    // must still be 1 after the skip.
    ads.world.prefs().setInt(game::key::kFreeCash, 1);
    ads.ads().ShowVideoNet_RewardedVideo();
    ads.world.tick(kFrame);
    EXPECT_EQ(text(ads.world, "AdOverlay/FullScreen/Card/Countdown"), "Reward in 3");
    // One second of the three, so the close button works before the reward is earned.
    run(ads.world, 1.0);
    EXPECT_TRUE(tap(ads.world, "AdOverlay/FullScreen/Close"));
    ads.world.tick(kFrame);
    EXPECT_TRUE(ads.world.log().contains("The ad was skipped before reaching the end."));
    EXPECT_EQ(ads.world.prefs().getInt(game::key::kTotalEarning), 0);
    EXPECT_EQ(ads.world.prefs().getInt(game::key::kFreeCash), 1);
}

TEST_F(Overlay, ARewardedAdWatchedToTheEndPaysWhenClosed) {
    ads.ads().FreeCash();
    ads.world.tick(kFrame);
    // Just past the 3 seconds, so the reward is earned but the ad is still open.
    run(ads.world, 3.2);
    EXPECT_EQ(text(ads.world, "AdOverlay/FullScreen/Card/Countdown"), "Reward earned - close the ad");
    // Earning the reward does not pay it. The balance stays 0 until the close and then becomes
    // 100.
    EXPECT_EQ(ads.world.prefs().getInt(game::key::kTotalEarning), 0);
    EXPECT_TRUE(tap(ads.world, "AdOverlay/FullScreen/Close"));
    ads.world.tick(kFrame);
    EXPECT_EQ(ads.world.prefs().getInt(game::key::kTotalEarning), 100);
}

TEST_F(Overlay, TappingTheCardLeavesForTheAdvertiser) {
    ads.ads().ShowMainNet_Interstitial();
    ads.world.tick(kFrame);
    EXPECT_TRUE(tap(ads.world, "AdOverlay/FullScreen/Card"));
    ads.world.tick(kFrame);
    EXPECT_TRUE(ads.world.log().contains("HandleInterstitialLeftApplication event received"));
    // Leaving for the advertiser does not close the ad, so the player comes back to it.
    EXPECT_TRUE(ads.sandbox().fullScreen());
}

TEST_F(Overlay, BannersShowAsStripsAtTheirPositionsAndStayAcrossScenes) {
    struct Case {
        void (game::AdsLoader::*call)();
        bool top;
    };
    // Both calls run in one world, so the second also checks that the strip moves from the top to
    // the bottom under the same path.
    for (const Case& c :
         {Case{&game::AdsLoader::ShowBanner_Top, true}, Case{&game::AdsLoader::ShowBanner_Bottom, false}}) {
        (ads.ads().*c.call)();
        // A banner has to load before its strip appears.
        ads.settle();
        rt::SceneObject* strip = ads.world.find("AdOverlay/Banners/Banner");
        ASSERT_NE(strip, nullptr);
        ASSERT_TRUE(strip->activeInHierarchy());
        rt::Rect r = ads.world.ui().screenRect(*strip);
        float screenHeight = static_cast<float>(ads.world.device().screenHeight());
        EXPECT_NEAR(r.center().x, ads.world.device().screenWidth() / 2.0f, 1.0f);
        if (c.top) {
            // Screen y grows downwards: a top strip starts at 0, and a bottom strip's y plus its
            // height reaches the screen height.
            EXPECT_NEAR(r.y, 0, 1.0f);
        } else {
            EXPECT_NEAR(r.y + r.height, screenHeight, 1.0f);
        }
    }
    EXPECT_EQ(text(ads.world, "AdOverlay/Banners/Banner/Label"), "Test Ad - sample banner");
    // The bottom banner from the loop is still showing, and it must outlive the scene it was
    // requested in.
    ads.world.scenes().load("Next");
    ads.world.tick(kFrame);
    ads.world.tick(kFrame);
    // Looked up again by path, so the test does not depend on the pointer taken before the scene
    // change.
    ASSERT_NE(ads.world.find("AdOverlay/Banners/Banner"), nullptr);
    EXPECT_TRUE(ads.world.find("AdOverlay/Banners/Banner")->activeInHierarchy());
    ads.ads().HideBanner();
    ads.world.tick(kFrame);
    // Hiding keeps the strip and makes it inactive, so the path must still lead to an object.
    EXPECT_FALSE(ads.world.find("AdOverlay/Banners/Banner")->activeInHierarchy());
}

TEST(OverlayHeadless, NothingIsBuiltWhenAdsCloseByThemselves) {
    AdsWorld ads;
    ads.start();
    ads.settle();
    ads.ads().ShowBanner_Top();
    ads.ads().ShowMainNet_Interstitial();
    ads.settle();
    // Not merely hidden: the overlay's root does not exist. The log lines below prove that both
    // ads did run.
    EXPECT_EQ(ads.world.find("AdOverlay"), nullptr);
    EXPECT_TRUE(ads.world.log().contains("Ad shown: MainAdNetwork banner at Top"));
    EXPECT_TRUE(ads.world.log().contains("Ad closed: MainAdNetwork interstitial (completed)"));
}

}  // namespace
}  // namespace ads_test
