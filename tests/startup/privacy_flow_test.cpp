// The start-up consent: frozen until accepted, the privacy link, and the splash hand-over.
#include <gtest/gtest.h>

#include <set>

#include "platform/device.h"
#include "platform/ui.h"
#include "progress/keys.h"
#include "startup/loading_splash_privacy.h"
#include "startup/privacy_work.h"
#include "startup/publisher_accounts.h"
#include "startup/splash.h"
#include "startup/startup_world.h"

namespace {

using startup_test::kFrame;

// Full paths from the canvas down; the tests find the panel and press its buttons through them, so
// renaming an object in the scene breaks them.
constexpr const char* kPanel = "Canvas/PrivacyPanel";
constexpr const char* kAccept = "Canvas/PrivacyPanel/Card/Accept";
constexpr const char* kLink = "Canvas/PrivacyPanel/Card/PrivacyLink";

// Leaves the launch to each test, so stored preferences can be set first. The two references point
// into game_ and must stay declared after it.
class PrivacyFlowTest : public ::testing::Test {
protected:
    startup_test::StartupWorld game_;
    rt::World& world = game_.world;
    rt::Driver& driver = game_.driver;
    rt::SceneObject* loader() const { return world.find("SceneLoaderObj"); }
    // Also false when the loader object itself is missing, so a test that needs the object to
    // exist checks loader() separately.
    bool hasSplashLoader() const { return loader() && loader()->getComponent<game::LoadingSplashPrivacy>(); }
};

TEST_F(PrivacyFlowTest, FirstStartFreezesTheGameBehindThePanel) {
    game_.launch();
    EXPECT_EQ(world.scenes().current(), game::scene::kStartup);
    EXPECT_TRUE(world.find(kPanel)->activeInHierarchy());
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    ASSERT_NE(loader(), nullptr) << "the loader object is made at creation";
    EXPECT_FALSE(hasSplashLoader());

    double gameTime = world.clock().time();
    // Five seconds is longer than the splash wait of three, so a start that ignored the consent
    // would have left this scene by now. Showing the panel must not store the key either.
    driver.run(5);
    EXPECT_EQ(world.clock().time(), gameTime) << "game time stands still";
    EXPECT_EQ(world.scenes().current(), game::scene::kStartup);
    EXPECT_FALSE(world.prefs().hasKey(game::key::kPrivacyPanel));
}

TEST_F(PrivacyFlowTest, ThePrivacyLinkOpensTheDocumentAndChangesNothingElse) {
    game_.launch();
    ASSERT_TRUE(driver.tap(kLink));
    // The size is asserted before the first entry is read. After the link is pressed the panel,
    // the frozen clock, the missing key and the missing splash loader must all be as before, since
    // reading the document is not consent.
    ASSERT_EQ(world.device().openedUrls().size(), 1u);
    EXPECT_EQ(world.device().openedUrls()[0],
              game::publisherAccount(game::AccountName::KestrelLaneGames)->privacyPolicyUrl);
    EXPECT_TRUE(world.find(kPanel)->activeInHierarchy());
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    EXPECT_FALSE(world.prefs().hasKey(game::key::kPrivacyPanel));
    EXPECT_FALSE(hasSplashLoader());
    EXPECT_TRUE(driver.tap(kLink)) << "the link stays up and can be pressed again";
    EXPECT_EQ(world.device().openedUrls().size(), 2u);
}

// Accepting restarts the clock, stores 1, hides the panel and adds the splash loader, all by the
// time the tap returns. The wait counts from there: at 2.9 s the start scene is still up, and at
// 3.1 s the main menu has come.
TEST_F(PrivacyFlowTest, AcceptingStoresConsentAndOpensPositionOneThreeSecondsLater) {
    game_.launch();
    ASSERT_TRUE(driver.tap(kAccept));
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_EQ(world.prefs().getInt(game::key::kPrivacyPanel), 1);
    EXPECT_FALSE(world.find(kPanel)->activeInHierarchy());
    EXPECT_TRUE(hasSplashLoader());

    driver.run(2.9);
    EXPECT_EQ(world.scenes().current(), game::scene::kStartup);
    driver.run(0.2);
    EXPECT_EQ(world.scenes().current(), game::scene::kMainMenu);
    // Ties the name to the position: the menu is reached by its place in the list, so moving it
    // there without changing the constant fails here.
    EXPECT_EQ(world.scenes().indexOf(game::scene::kMainMenu), game::scene::kMainMenuPosition);
    EXPECT_FALSE(world.prefs().hasKey(game::key::kFirstTime)) << "the main menu's own consent is separate";
}

// The same spot is touched before and after accepting, so the only difference is the panel. The
// touch on accept in between shows that touches do arrive while the panel is up, so the first zero
// means covered and not missed.
TEST_F(PrivacyFlowTest, ThePanelTakesThePressesMeantForTheScreenBehindIt) {
    game_.launch();
    // A button on the screen behind the panel, where the panel's dim covers it.
    rt::SceneObject& behind = world.createObject("Behind", world.find("Canvas/Background"));
    behind.addComponent<rt::RectTransform>().place({0, 0}, {120, 60}, {200, 80});
    behind.addComponent<rt::Image>();
    int presses = 0;
    behind.addComponent<rt::Button>().addListener([&presses] { ++presses; });
    constexpr const char* kBehind = "Canvas/Background/Behind";
    startup_test::touch(driver, kBehind);
    EXPECT_EQ(presses, 0) << "covered by the consent panel";
    startup_test::touch(driver, kAccept);
    EXPECT_EQ(world.prefs().getInt(game::key::kPrivacyPanel), 1) << "a finger on accept reaches it";
    startup_test::touch(driver, kBehind);
    EXPECT_EQ(presses, 1) << "with the panel gone the screen answers";
}

TEST_F(PrivacyFlowTest, LaterStartsSkipThePanelAndWaitThreeSeconds) {
    // Stored before the launch because the choice between panel and splash wait is made as the
    // scene starts. The wait then runs from the launch, with the stops at 2.95 and 3.05 s on
    // either side of three.
    world.prefs().setInt(game::key::kPrivacyPanel, 1);
    game_.launch();
    EXPECT_FALSE(world.find(kPanel)->activeInHierarchy());
    EXPECT_TRUE(hasSplashLoader()) << "from the first frame";
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    driver.run(2.95);
    EXPECT_EQ(world.scenes().current(), game::scene::kStartup);
    driver.run(0.1);
    EXPECT_EQ(world.scenes().current(), game::scene::kMainMenu);
}

// Consent is the exact value 1, not just any non-zero number or an existing key: a stored 2 still
// shows the panel, freezes time and adds no splash loader. Each value gets its own world, so none
// inherits an earlier start.
TEST_F(PrivacyFlowTest, OnlyAStoredOneCountsAsConsent) {
    for (int stored : {0, 2, -1, 7}) {
        startup_test::StartupWorld fresh;
        fresh.world.prefs().setInt(game::key::kPrivacyPanel, stored);
        fresh.launch();
        EXPECT_TRUE(fresh.world.find(kPanel)->activeInHierarchy()) << stored;
        EXPECT_EQ(fresh.world.clock().timeScale(), 0.0f) << stored;
        EXPECT_EQ(fresh.world.find("SceneLoaderObj")->getComponent<game::LoadingSplashPrivacy>(), nullptr);
    }
}

TEST_F(PrivacyFlowTest, AcceptingTwiceSchedulesOneLoad) {
    game_.launch();
    auto* privacy = world.findObjectOfType<game::PrivacyWork>(true);
    ASSERT_NE(privacy, nullptr);
    // Called directly and twice within one frame, because after the first call the panel is hidden
    // and its button can no longer be tapped. The second call must find the loader already there
    // and add nothing.
    privacy->AcceptPrivacy();
    privacy->AcceptPrivacy();
    std::vector<game::LoadingSplashPrivacy*> loaders;
    loader()->getComponentsInChildren(loaders);
    EXPECT_EQ(loaders.size(), 1u);
    driver.run(3.1);
    EXPECT_EQ(world.scenes().current(), game::scene::kMainMenu);
    // A second load would push out the first, so the log must not mention one being dropped.
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Warning, "dropped"));
}

// Consent is stored, so the flow goes straight to the three-second wait, and 3.5 s is enough for
// the load to be tried. The failure has to be logged, with the start scene still current.
TEST_F(PrivacyFlowTest, WithoutASceneAtPositionOneTheCatalogueSaysSoAndTheStartSceneStays) {
    startup_test::StartupWorld alone(false);
    alone.world.prefs().setInt(game::key::kPrivacyPanel, 1);
    alone.launch();
    alone.driver.run(3.5);
    EXPECT_EQ(alone.world.scenes().current(), game::scene::kStartup);
    EXPECT_TRUE(alone.world.log().contains(rt::LogLevel::Error, "no scene at position 1"));
}

// The number of an account is also its position, so each lookup must return an entry carrying the
// number asked for. The set drops duplicates, so six addresses means no two accounts share one.
// Number 6 is one past the last and must give null.
TEST(PublisherAccounts, SixAccountsWithTheirOwnOpenableAddresses) {
    std::set<std::string_view> addresses;
    for (int i = 0; i < 6; ++i) {
        const game::PublisherAccount* account = game::publisherAccount(static_cast<game::AccountName>(i));
        ASSERT_NE(account, nullptr) << i;
        EXPECT_EQ(static_cast<int>(account->account), i);
        EXPECT_TRUE(rt::isOpenableUrl(account->privacyPolicyUrl)) << account->privacyPolicyUrl;
        EXPECT_EQ(account->privacyPolicyUrl.substr(0, 8), "https://");
        addresses.insert(account->privacyPolicyUrl);
    }
    EXPECT_EQ(addresses.size(), 6u);
    EXPECT_EQ(game::publisherAccount(static_cast<game::AccountName>(6)), nullptr);
}

TEST(PrivacyWorkAccount, EachSelectedAccountOpensItsOwnDocument) {
    // A new world for each account keeps the list of opened addresses at exactly one entry.
    for (const game::PublisherAccount& account : game::kPublisherAccounts) {
        rt::World world;
        auto& privacy = world.createObject("Panel").addComponent<game::PrivacyWork>();
        privacy.SelectedAccountName = account.account;
        world.tick(kFrame);
        privacy.VisitWeb();
        ASSERT_EQ(world.device().openedUrls().size(), 1u);
        EXPECT_EQ(world.device().openedUrls()[0], account.privacyPolicyUrl);
    }
}

// Number 9 lies outside the known 0 to 5. The press is refused with that number in the log, and
// the missing account does not keep the panel from freezing the game.
TEST(PrivacyWorkAccount, AnUnknownAccountOpensNothingAndSaysWhy) {
    rt::World world;
    auto& privacy = world.createObject("Panel").addComponent<game::PrivacyWork>();
    privacy.SelectedAccountName = static_cast<game::AccountName>(9);
    world.tick(kFrame);
    privacy.VisitWeb();
    EXPECT_TRUE(world.device().openedUrls().empty());
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "no publisher account 9"));
    EXPECT_EQ(world.clock().timeScale(), 0.0f) << "the panel still asks";
}

// The times in each case are the driver's seconds, not game time. At half speed three game seconds
// take 3 / 0.5 = 6 driver seconds, so the stops move to 5.95 and 6.05.
TEST(SplashTest, WaitsThreeSecondsOfGameTimeThenOpensTheMainMenuByName) {
    struct Case {
        float timeScale;
        double beforeSeconds, afterSeconds;
    };
    for (Case c : {Case{1.0f, 2.95, 3.05}, Case{0.5f, 5.95, 6.05}}) {
        rt::World world;
        rt::Driver driver(world);
        world.scenes().add("Logo",
                           [](rt::SceneBuilder& b) { b.object("Splash").addComponent<game::Splash>(); });
        // Takes position 1 in the list and pushes the main menu to 2, so a splash that loaded by
        // position would end up here and fail the last check.
        world.scenes().add("Elsewhere", [](rt::SceneBuilder& b) { b.object("Nothing"); });
        world.scenes().add(std::string(game::scene::kMainMenu),
                           [](rt::SceneBuilder& b) { b.object("Menu"); });
        world.clock().setTimeScale(c.timeScale);
        world.scenes().load("Logo");
        driver.run(c.beforeSeconds);
        EXPECT_EQ(world.scenes().current(), "Logo") << c.timeScale;
        driver.run(c.afterSeconds - c.beforeSeconds);
        EXPECT_EQ(world.scenes().current(), game::scene::kMainMenu) << "by name, not by position";
    }
}

}  // namespace
