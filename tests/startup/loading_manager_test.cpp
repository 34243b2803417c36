// The loading screen: progress on the bar, the held scene behind the load button, and bad requests.
#include <gtest/gtest.h>

#include "startup/loading_manager.h"
#include "startup/startup_world.h"

namespace {

// These paths must match the object names and nesting made in buildMenu, since taps and lookups go
// by path.
constexpr const char* kPlay = "Canvas/Play";
constexpr const char* kWindow = "Canvas/LoadingWindow";
constexpr const char* kLoadButton = "Canvas/LoadingWindow/LoadButton";

// A scene whose building takes `slices` further pieces of work after its first pass.
rt::SceneBuildFn slicedScene(const char* root, int slices) {
    // The steps run in later frames, after this function has returned. They hold references to the
    // builder and the top object, which must therefore outlive them, while i is copied because the
    // loop variable is gone by then. With three slices the children are Part0 to Part2.
    return [root, slices](rt::SceneBuilder& b) {
        rt::SceneObject& top = b.object(root);
        for (int i = 0; i < slices; ++i)
            b.step([&b, &top, i] { b.object("Part" + std::to_string(i), &top); });
    };
}

rt::SceneObject& ui(rt::SceneBuilder& b, const char* name, rt::SceneObject& parent, rt::Vec2 pos,
                    rt::Vec2 size) {
    rt::SceneObject& o = b.object(name, &parent);
    o.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, pos, size);
    return o;
}

// A menu with a play button that goes through its loading screen to "Level".
void buildMenu(rt::SceneBuilder& b) {
    // Built first because both buttons below take the manager as their listener. Its own
    // references are filled in at the end, when the bar, button and window exist.
    auto& manager = b.object("Loader").addComponent<game::LoadingManager>();
    rt::SceneObject& canvas = b.object("Canvas");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();

    rt::SceneObject& play = ui(b, "Play", canvas, {0, 200}, {300, 90});
    play.addComponent<rt::Image>();
    // The method is bound by name with "Level" as its argument, so a tap takes the same route as a
    // direct LoadLevel("Level").
    play.addComponent<rt::Button>().addListener(manager, "LoadLevel", rt::Value("Level"));

    rt::SceneObject& window = b.object("LoadingWindow", &canvas);
    window.addComponent<rt::RectTransform>().stretch();
    window.addComponent<rt::Image>();
    // The window, the empty bar and the hidden, disabled load button together form the resting
    // state that expectIdle checks. If one started otherwise, that check would fail without any
    // load having run.
    window.setActive(false);
    auto& bar = ui(b, "Bar", window, {0, 100}, {800, 30}).addComponent<rt::Image>();
    bar.type = rt::ImageType::Filled;
    bar.fillAmount = 0;
    rt::SceneObject& load = ui(b, "LoadButton", window, {0, 220}, {300, 90});
    load.addComponent<rt::Image>();
    auto& loadButton = load.addComponent<rt::Button>();
    loadButton.interactable = false;
    loadButton.addListener(manager, "SwitchScene");
    load.setActive(false);

    manager.loadingBar = bar;
    manager.LoadButton = loadButton;
    manager.LoadingWindow = window;
}

// Gives each test a running menu: scenes are registered, then the budget is set, then "Menu" is
// loaded, and one tick brings it in before the test body starts. The helpers go through the
// manager's static instance, so they work only while the menu is current; after the switch to
// "Level" the instance is null.
class LoadingManagerTest : public ::testing::Test {
protected:
    LoadingManagerTest() {
        startup_test::failTests(driver);
        world.scenes().add("Menu", buildMenu);
        world.scenes().add("Level", slicedScene("LevelRoot", 3));
        world.scenes().add("Other", slicedScene("OtherRoot", 1));
        world.scenes().setSliceBudgetMs(0);  // one piece of work a frame, whatever the machine
        world.scenes().load("Menu");
        driver.tick();
    }
    game::LoadingManager& manager() { return *game::LoadingManager::instance; }
    float fill() { return manager().loadingBar->fillAmount; }
    rt::Button& loadButton() { return *manager().LoadButton; }
    bool windowUp() { return world.find(kWindow)->activeInHierarchy(); }
    // Checks everything a finished, refused or cancelled load has to put back. The window lookup
    // must find the object even while it is inactive.
    void expectIdle() {
        EXPECT_FALSE(windowUp());
        EXPECT_FALSE(loadButton().object().activeSelf());
        EXPECT_FALSE(loadButton().interactable);
        EXPECT_EQ(manager().operation, nullptr);
        EXPECT_EQ(manager().loadingSceneName, "");
    }

    // The world must be declared before the driver, because members are constructed in this order
    // and the driver takes a reference to it.
    rt::World world;
    rt::Driver driver{world};
};

// The tap itself runs a frame, which is why progress is already 0.45 while the bar still shows 0.
// The bar is progress divided by 0.9: 0.45 gives 0.5, 0.675 gives 0.75 and 0.9 gives 1. Only with
// a full bar does the button appear and accept presses, and the menu stays current.
TEST_F(LoadingManagerTest, TheBarFollowsProgressAndTheButtonWaitsForTheReadyScene) {
    ASSERT_TRUE(driver.tap(kPlay));
    EXPECT_TRUE(windowUp());
    EXPECT_EQ(manager().loadingSceneName, "Level");
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    // Four pieces of work (the first pass and three slices): 0.45 at the end of the frame of the
    // press, then 0.675, then built at 0.9. The bar shows each on the next frame.
    EXPECT_FLOAT_EQ(manager().operation->progress(), 0.45f);

    driver.tick();
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_FALSE(loadButton().object().activeSelf());
    EXPECT_FALSE(loadButton().interactable);
    driver.tick();
    EXPECT_NEAR(fill(), 0.75f, 1e-6);
    EXPECT_FALSE(loadButton().object().activeSelf());
    driver.tick();
    EXPECT_FLOAT_EQ(manager().operation->progress(), 0.9f);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(loadButton().object().activeInHierarchy());
    EXPECT_TRUE(loadButton().pressable());
    EXPECT_EQ(world.scenes().current(), "Menu");
}

// Twenty seconds is far longer than the build needs, so only the hold keeps the menu in place. The
// operation is not done while held, although the bar is full.
TEST_F(LoadingManagerTest, TheHeldSceneNeverTakesOverWithoutThePress) {
    ASSERT_TRUE(driver.tap(kPlay));
    driver.run(20);
    EXPECT_EQ(world.scenes().current(), "Menu");
    EXPECT_TRUE(windowUp());
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FALSE(manager().operation->isDone());

    ASSERT_TRUE(driver.tap(kLoadButton));
    EXPECT_EQ(world.scenes().current(), "Level");
    // Part2 comes from the last slice, so finding it shows the scene was built to the end.
    EXPECT_NE(world.find("LevelRoot/Part2"), nullptr);
    EXPECT_EQ(world.find("Canvas"), nullptr) << "the loading window went with the old scene";
    EXPECT_EQ(game::LoadingManager::instance.get(), nullptr);
}

// Both log lines and the resting state are checked before any tick, so LoadLevel must clean up
// within the call. The later run shows that nothing changes afterwards, and the tap that the
// refusal leaves the manager ready for a new load.
TEST_F(LoadingManagerTest, AnUnknownSceneClosesTheWindowAndTheScreenCanLoadAgain) {
    manager().LoadLevel("Nowhere");
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Scene \"Nowhere\" is not in the scene list"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "\"Nowhere\" will not load"));
    expectIdle();
    driver.run(1);
    expectIdle();
    EXPECT_EQ(world.scenes().current(), "Menu");

    ASSERT_TRUE(driver.tap(kPlay));
    driver.run(0.1);
    EXPECT_TRUE(loadButton().pressable());
}

// With no operation held the call must leave the scene and the whole resting state as they were.
TEST_F(LoadingManagerTest, SwitchSceneWithNothingLoadingOnlyWarns) {
    manager().SwitchScene();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "SwitchScene with no scene loading"));
    driver.run(0.5);
    EXPECT_EQ(world.scenes().current(), "Menu");
    expectIdle();
}

TEST_F(LoadingManagerTest, ASecondLoadWhileOneRunsIsIgnored) {
    ASSERT_TRUE(driver.tap(kPlay));
    driver.tick();
    // "Other" is a registered scene, so the refusal can only come from the load already running.
    // The press then has to lead to "Level", the first request.
    manager().LoadLevel("Other");
    EXPECT_TRUE(
        world.log().contains(rt::LogLevel::Warning, "\"Level\" is loading already; \"Other\" is not loaded"));
    EXPECT_EQ(manager().loadingSceneName, "Level");
    driver.run(0.5);
    ASSERT_TRUE(driver.tap(kLoadButton));
    EXPECT_EQ(world.scenes().current(), "Level");
}

TEST_F(LoadingManagerTest, CancellingDropsTheLoadAndStaysInTheScene) {
    ASSERT_TRUE(driver.tap(kPlay));
    driver.tick();
    // Kept in a local because cancelling sets the manager's own operation to null, and the dropped
    // one must still be asked whether it failed.
    auto operation = manager().operation;
    manager().CancelOperation();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Info, "loading \"Level\" cancelled"));
    EXPECT_TRUE(operation->failed());
    expectIdle();
    // Long enough for the build to have finished had it carried on, so a late take-over or a
    // reopened window would show.
    driver.run(2);
    EXPECT_EQ(world.scenes().current(), "Menu");
    expectIdle();

    manager().CancelOperation();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Info, "nothing is loading to cancel"));
    expectIdle();
}

// The recorded name decides where a cancel leads: with "Other" set the next tick switches there,
// while in the test above, where none is set, the menu stays.
TEST_F(LoadingManagerTest, CancellingGoesBackToARecordedScene) {
    ASSERT_TRUE(driver.tap(kPlay));
    manager().unloadSceneName = "Other";
    manager().CancelOperation();
    driver.tick();
    EXPECT_EQ(world.scenes().current(), "Other");
}

TEST_F(LoadingManagerTest, ALoadDroppedForAnotherClosesTheWindow) {
    ASSERT_TRUE(driver.tap(kPlay));
    auto other = world.scenes().loadInBackground("Other");
    // Holding "Other" back keeps the menu current. If it took over, the manager that expectIdle
    // reads would go with the menu.
    other->setAllowActivation(false);
    driver.tick();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "\"Level\" will not load"));
    expectIdle();
}

// A newly added manager replaces the instance even though the first still exists, so code using
// the instance reaches the newest one.
TEST_F(LoadingManagerTest, TheLatestLoadingScreenIsTheInstance) {
    game::LoadingManager* first = &manager();
    auto& second = world.createObject("SecondLoader").addComponent<game::LoadingManager>();
    EXPECT_EQ(game::LoadingManager::instance.get(), &second);
    EXPECT_NE(first, &second);
}

// The refusal must come before any work starts: no operation is kept, the window stays closed and
// the scene system has nothing loading. The instance still points to the inactive manager, which
// is how the test reaches it.
TEST_F(LoadingManagerTest, AnInactiveLoadingScreenRefusesRatherThanHanging) {
    manager().object().setActive(false);
    manager().LoadLevel("Level");
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "cannot load \"Level\""));
    expectIdle();
    EXPECT_FALSE(world.scenes().loading());
}

}  // namespace
