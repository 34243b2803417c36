// The quality dialog of the main menu, pressed like a player would.
#include <gtest/gtest.h>

#include "menus/menu_world.h"
#include "platform/ui.h"
#include "progress/keys.h"
#include "progress/quality.h"

namespace {

// Opens the main menu in a test world, taps the quality dialog by scene path, and compares the
// ticks, the applied quality level and the stored preferences. Values the menu should find at its
// start are stored before the scene opens, in a fresh MenuWorld. Two preferences matter: kSettings
// holds the chosen preset, and kQSetting records that the dialog was closed. The last two tests
// ask the UI which button a point reaches, to find out what covers what.
constexpr const char* kDialog = "Canvas/Quality Dialog";
constexpr const char* kOpen = "Canvas/Quality/Open";
// The index of a row is its preset number, 0 for low to 2 for high. The tests use it for the
// stored value, the level and the tick alike, so the order must stay.
constexpr const char* kRows[] = {"Canvas/Quality Dialog/Card/Low", "Canvas/Quality Dialog/Card/Medium",
                                 "Canvas/Quality Dialog/Card/High"};
constexpr const char* kClose = "Canvas/Quality Dialog/Card/Close";

class QualityTest : public ::testing::Test {
protected:
    void open() { game_.open(game::scene::kMainMenu); }
    // Which ticks show, low to high.
    std::vector<bool> ticks() {
        std::vector<bool> shown;
        // activeSelf is the tick's own flag, so the answer does not depend on whether the dialog
        // around it is showing.
        for (const char* row : kRows) shown.push_back(world.find(std::string(row) + "/Tick")->activeSelf());
        return shown;
    }
    bool dialogUp() { return world.find(kDialog)->activeInHierarchy(); }

    // The two references below point into this member, so it has to be declared before them.
    menus_test::MenuWorld game_;
    rt::World& world = game_.world;
    rt::Driver& driver = game_.driver;
};

TEST_F(QualityTest, TheStoredPresetIsTickedAndApplied) {
    for (int stored : {0, 1, 2}) {
        menus_test::MenuWorld fresh;
        fresh.world.prefs().setInt(game::key::kSettings, stored);
        fresh.open(game::scene::kMainMenu);
        std::vector<bool> expected(3, false);
        expected[stored] = true;
        std::vector<bool> shown;
        for (const char* row : kRows)
            shown.push_back(fresh.world.find(std::string(row) + "/Tick")->activeSelf());
        EXPECT_EQ(shown, expected) << stored;
        EXPECT_EQ(fresh.world.quality().level(), stored);
    }
}

TEST_F(QualityTest, AStoredValueWithoutAPresetChangesNothing) {
    // These lie just past either end of the presets 0 to 2.
    for (int stored : {3, -1}) {
        menus_test::MenuWorld fresh;
        fresh.world.prefs().setInt(game::key::kSettings, stored);
        int before = fresh.world.quality().level();
        fresh.open(game::scene::kMainMenu);
        // The count of changes also catches a level that was set to the value it already had,
        // which comparing levels would miss.
        EXPECT_EQ(fresh.world.quality().changes(), 0) << stored;
        EXPECT_EQ(fresh.world.quality().level(), before);
        for (const char* row : kRows)
            EXPECT_FALSE(fresh.world.find(std::string(row) + "/Tick")->activeSelf());
    }
}

TEST_F(QualityTest, ChoosingAPresetTicksItAppliesItAndStoresIt) {
    open();
    EXPECT_TRUE(dialogUp()) << "a first start asks";
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, false})) << "an absent key reads as low";
    // Low is ticked at the start, so going from high down to low makes every tap a real change.
    for (int preset : {2, 1, 0}) {
        ASSERT_TRUE(driver.tap(kRows[preset]));
        std::vector<bool> expected(3, false);
        expected[preset] = true;
        EXPECT_EQ(ticks(), expected);
        EXPECT_EQ(world.quality().level(), preset);
        EXPECT_EQ(world.prefs().getInt(game::key::kSettings), preset);
    }
    EXPECT_FALSE(world.prefs().hasKey(game::key::kQSetting)) << "only closing stores that";
}

TEST_F(QualityTest, ClosingHidesTheDialogForLaterStartsAndTheButtonBringsItBack) {
    open();
    ASSERT_TRUE(driver.tap(kClose));
    EXPECT_FALSE(dialogUp());
    EXPECT_EQ(world.prefs().getInt(game::key::kQSetting), 1);

    // A second world with the preferences written by hand plays the later start; nothing carries
    // over from the first.
    menus_test::MenuWorld later;
    later.world.prefs().setInt(game::key::kQSetting, 1);
    later.world.prefs().setInt(game::key::kSettings, 2);
    later.open(game::scene::kMainMenu);
    EXPECT_FALSE(later.world.find(kDialog)->activeInHierarchy());
    EXPECT_EQ(later.world.quality().level(), 2) << "the stored preset still applies";
    ASSERT_TRUE(later.driver.tap(kOpen));
    EXPECT_TRUE(later.world.find(kDialog)->activeInHierarchy());
    EXPECT_TRUE(later.world.find(std::string(kRows[2]) + "/Tick")->activeSelf());
}

// Asking, the dialog covers the whole menu: no button of the menu can be reached past it, the home
// screen's promotion included, and the back key's exit dialog opens over it.
TEST_F(QualityTest, WhileItAsksNothingOfTheMenuCanBePressedButTheExitDialogShowsOverIt) {
    open();
    ASSERT_TRUE(dialogUp());
    std::vector<rt::Button*> buttons;
    world.find("Canvas")->getComponentsInChildren(buttons, false);
    int covered = 0;
    for (rt::Button* b : buttons) {
        rt::SceneObject& o = b->object();
        // The slash at the end limits the match to what lies inside the dialog, so
        // Canvas/Quality/Open is still checked. Buttons that cannot be pressed anyway are passed
        // over.
        if (o.path().find("Canvas/Quality Dialog/") == 0 || !b->pressable()) continue;
        // The point may reach no button at all or one of the dialog's own; both mean that the
        // menu's button is covered.
        rt::Button* reached = world.ui().buttonAt(world.ui().restingRect(o).center());
        EXPECT_TRUE(reached == nullptr || reached->object().path().find("Canvas/Quality Dialog/") == 0)
            << o.path();
        ++covered;
    }
    // Without this, a loop that skipped every button would pass unnoticed.
    EXPECT_GT(covered, 8) << "the menu's buttons, the promotion's among them";
    driver.back();
    rt::SceneObject* exit = world.find("Canvas/ExitPanel");
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->activeInHierarchy());
    rt::Button* no = world.ui().buttonAt(world.ui().restingRect(*exit->find("Card/No")).center());
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->object().path(), "Canvas/ExitPanel/Card/No") << "the exit dialog is on top";
}

// Its button stands on the menu: the panels that open over the menu cover it, so it never stands over
// their rows.
TEST_F(QualityTest, TheMenusPanelsCoverTheButtonThatBringsTheDialogBack) {
    open();
    ASSERT_TRUE(driver.tap(kClose));
    rt::SceneObject& button = *world.find(kOpen);
    rt::Vec2 middle = world.ui().restingRect(button).center();
    // The button must be reachable at this point first, or the check after the panel opens would
    // prove nothing.
    ASSERT_EQ(&world.ui().buttonAt(middle)->object(), &button);
    ASSERT_TRUE(driver.tapMethod("MainManager", "OnSetting"));
    driver.run(1);
    rt::Button* reached = world.ui().buttonAt(middle);
    // Addresses are compared, so any other button at the point, or none, counts as covering it.
    EXPECT_TRUE(reached == nullptr || &reached->object() != &button);
}

}  // namespace
