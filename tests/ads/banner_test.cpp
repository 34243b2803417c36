// Banners: seven positions on MainAdNetwork, hide and show without a new load, destroy, and the
// backup banner centred at the bottom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/main_ad_network_script.h"
#include "ads_world.h"
#include "fake_networks.h"

namespace ads_test {
namespace {

using rt::AdNetworkId;
using rt::AdPosition;

struct Positional {
    void (game::AdsLoader::*call)();
    AdPosition position;
};

// Both positional tests loop over this table, so a row added here is covered by each of them.
const Positional kPositions[] = {
    {&game::AdsLoader::ShowBanner_Top, AdPosition::Top},
    {&game::AdsLoader::ShowBanner_TopLeft, AdPosition::TopLeft},
    {&game::AdsLoader::ShowBanner_TopRight, AdPosition::TopRight},
    {&game::AdsLoader::ShowBanner_Bottom, AdPosition::Bottom},
    {&game::AdsLoader::ShowBanner_BottomLeft, AdPosition::BottomLeft},
    {&game::AdsLoader::ShowBanner_BottomRight, AdPosition::BottomRight},
    {&game::AdsLoader::ShowBanner_Center, AdPosition::Center},
};

// The one MainAdNetwork banner the screen knows, if it is up.
const rt::AdBannerState* mainBanner(rt::AdSandbox& sandbox) {
    // A banner that is hidden counts as none. The pointer returned is still owned by the sandbox,
    // so the tests ask again after each change instead of keeping it.
    for (const auto& b : sandbox.banners())
        if (b->network == AdNetworkId::Main && b->visible) return b.get();
    return nullptr;
}

// Checks the calls the network receives, not what reaches the screen. No tick runs between the
// show and the comparison, so all three calls must be made within the show itself, with the
// position sent straight after the load request.
TEST(Banners, EachPositionalShowDiscardsReloadsAndPlacesTheBanner) {
    AdsWorld ads;
    Fakes fakes(ads.world);
    ads.start();
    for (const Positional& p : kPositions) {
        SCOPED_TRACE(rt::adPositionName(p.position));
        // Drops the calls of the start and of the previous position, so that the exact comparison
        // covers one show only.
        fakes.calls.list.clear();
        (ads.ads().*p.call)();
        EXPECT_EQ(fakes.calls.list, (std::vector<std::string>{
                                        "banner.destroy", "banner.load",
                                        "banner.position " + std::string(rt::adPositionName(p.position))}));
    }
}

TEST(Banners, APositionalShowPutsTheBannerThereOnceItHasLoaded) {
    for (const Positional& p : kPositions) {
        SCOPED_TRACE(rt::adPositionName(p.position));
        // A new world for each position keeps the log lines of an earlier one from satisfying the
        // checks below.
        AdsWorld ads;
        ads.start();
        ads.settle();
        // The banner made at start is not loaded until the first positional show.
        EXPECT_EQ(mainBanner(ads.sandbox()), nullptr);
        EXPECT_FALSE(ads.world.log().contains("HandleAdLoaded event received"));
        (ads.ads().*p.call)();
        ads.settle();
        const rt::AdBannerState* banner = mainBanner(ads.sandbox());
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->position, p.position);
        EXPECT_TRUE(ads.world.log().contains("HandleAdLoaded event received"));
        EXPECT_TRUE(ads.world.log().contains("Ad shown: MainAdNetwork banner at " +
                                             std::string(rt::adPositionName(p.position))));
    }
}

TEST(Banners, HideThenShowBringsBackTheSameBannerWithoutANewLoad) {
    AdsWorld ads;
    ads.start();
    ads.ads().ShowBanner_TopRight();
    ads.settle();
    ads.ads().HideBanner();
    EXPECT_EQ(mainBanner(ads.sandbox()), nullptr);
    // The view still exists and reports itself hidden, which tells hiding apart from destroying.
    EXPECT_EQ(game::MainAdNetworkScript::instance->bannerView->status(), "hidden");
    ads.ads().ShowBanner();
    const rt::AdBannerState* banner = mainBanner(ads.sandbox());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, AdPosition::TopRight);
    // Gives a second load, if one had been asked for, the time to finish and log before the lines
    // are counted. One load and two shows is the expected result: the positional show and the
    // return from hiding.
    ads.settle();
    EXPECT_EQ(countLines(ads.world, "HandleAdLoaded event received"), 1);
    EXPECT_EQ(ads.sandbox().shownCount(AdNetworkId::Main, rt::AdKind::Banner), 2);
}

// The platform is switched back and forth because showing works only on a phone while destroying
// must work anywhere: IPhone for each show, Linux for the destroy. After it, a plain `ShowBanner`
// brings nothing back even when given time to load; a positional show does.
TEST(Banners, DestroyTakesTheBannerAwayUntilTheNextPositionalShow) {
    AdsWorld ads(rt::Platform::Linux);  // destroying is not gated
    ads.start();
    ads.world.device().setPlatform(rt::Platform::IPhone);
    ads.ads().ShowBanner_Bottom();
    ads.settle();
    ads.world.device().setPlatform(rt::Platform::Linux);
    ads.ads().DestroyBanners();
    EXPECT_EQ(mainBanner(ads.sandbox()), nullptr);
    ads.world.device().setPlatform(rt::Platform::IPhone);
    ads.ads().ShowBanner();
    ads.settle();
    EXPECT_EQ(mainBanner(ads.sandbox()), nullptr);
    ads.ads().ShowBanner_Center();
    ads.settle();
    ASSERT_NE(mainBanner(ads.sandbox()), nullptr);
    EXPECT_EQ(mainBanner(ads.sandbox())->position, AdPosition::Center);
}

TEST(Banners, ABannerThatGetsNoFillIsLoggedWithTheNetworksMessage) {
    AdsWorld ads;
    // Set before the start, so it already holds when the banner is first requested.
    ads.sandbox().settings().of(AdNetworkId::Main, rt::AdKind::Banner).fills = false;
    ads.start();
    ads.ads().ShowBanner_Top();
    ads.settle();
    // A banner without fill is logged as information, not as an error.
    EXPECT_TRUE(logged(ads.world, rt::LogLevel::Info,
                       "HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_EQ(mainBanner(ads.sandbox()), nullptr);
}

TEST(Banners, TheBackupBannerSitsCentredAtTheBottom) {
    AdsWorld ads;
    ads.start();
    ads.ads().ShowBackupNet_Banner();
    ads.settle();
    bool found = false;
    // `found` takes the result of the position check, so a visible backup banner in another place
    // still fails the test.
    for (const auto& b : ads.sandbox().banners())
        if (b->network == AdNetworkId::Backup && b->visible) found = b->position == AdPosition::Bottom;
    EXPECT_TRUE(found);
    EXPECT_TRUE(ads.world.log().contains("BANNERLOADED"));
    EXPECT_EQ(ads.sandbox().shownCount(AdNetworkId::Backup, rt::AdKind::Banner), 1);
}

}  // namespace
}  // namespace ads_test
