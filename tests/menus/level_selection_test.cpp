// The level buttons' markers as the level selection sets them, and presses on locked levels.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "menus/level_selection.h"
#include "menus/menu_world.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "tutorial/bubble_pulses.h"

namespace {

using game::LevelSelection;

// What a level button shows, child by child: newest, completed, lock, selected; then whether it can
// be pressed and whether it pulses.
struct Look {
    // The order of these six is relied on by position: the return in `look()` and the constants
    // below list their values in it. A field moved here has to move in all of them, since six
    // bools swap places without a compile error.
    bool newest, completed, locked, selected, pressable, pulsing;
    // Compares all six fields, so one EXPECT_EQ also checks that the markers which should be off
    // are off.
    friend bool operator==(const Look&, const Look&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Look& l) {
        return out << "{newest " << l.newest << ", completed " << l.completed << ", locked " << l.locked
                   << ", selected " << l.selected << ", pressable " << l.pressable << ", pulsing "
                   << l.pulsing << "}";
    }
};

class LevelSelectionTest : public ::testing::Test {
protected:
    // Zero stores nothing, which leaves the preference unset as on a fresh install; negative
    // numbers are stored as given. The value goes in before the scene loads because the markers
    // are set from it while the screen opens.
    void open(int unlocked) {
        if (unlocked) menus.world.prefs().setInt(game::key::kUnlockedLevel, unlocked);
        menus.open(game::scene::kLevelSelection);
    }
    // `level` counts from 1, as the buttons' names do. `pressable` reads the button's own enabled
    // flag and nothing about panels lying over it; the tests that call `touch` cover that.
    Look look(int level) {
        rt::SceneObject& b = menus.at("Canvas/Levels/Level" + std::to_string(level));
        return {b.child(LevelSelection::kNewestMarker).activeSelf(),
                b.child(LevelSelection::kCompletedMarker).activeSelf(),
                b.child(LevelSelection::kLock).activeSelf(),
                b.child(LevelSelection::kSelectionMarker).activeSelf(),
                b.getComponent<rt::Button>()->enabled(),
                b.getComponent<game::BubbleFast>()->enabled()};
    }
    LevelSelection& screen() { return *LevelSelection::instance; }
    menus_test::MenuWorld menus;
};

constexpr Look kLocked{false, false, true, false, false, false};
constexpr Look kCompleted{false, true, false, false, true, false};
constexpr Look kNewestChosen{true, false, false, true, true, true};

// Nothing was stored, so the 1 found in the preferences was written by opening the screen.
TEST_F(LevelSelectionTest, FreshInstallUnlocksAndChoosesLevelOne) {
    open(0);
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kUnlockedLevel), 1);
    EXPECT_EQ(look(1), kNewestChosen);
    for (int level = 2; level <= 20; ++level) EXPECT_EQ(look(level), kLocked) << "level " << level;
}

// The stored number is the newest playable level, not a count of completed ones: 5 gives 1 to 4
// completed, 5 newest and 6 to 20 locked.
TEST_F(LevelSelectionTest, FiveUnlockedShowFourCompletedAndTheNewest) {
    open(5);
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(look(level), kCompleted) << "level " << level;
    EXPECT_EQ(look(5), kNewestChosen);
    for (int level = 6; level <= 20; ++level) EXPECT_EQ(look(level), kLocked) << "level " << level;
}

// Two choices in a row, so the first has to be undone: level 2 falls back to plain completed.
// Level 5 keeps its newest marker but loses selection and pulse to level 4.
TEST_F(LevelSelectionTest, ChoosingMovesTheSelectionAndThePulse) {
    open(5);
    menus.driver.tapMethod("LevelSelection", "LoadLevel", rt::Value(2));
    menus.driver.tapMethod("LevelSelection", "LoadLevel", rt::Value(4));
    EXPECT_EQ(look(2), kCompleted);
    EXPECT_EQ(look(4), (Look{false, true, false, true, true, true}));
    EXPECT_EQ(look(5), (Look{true, false, false, false, true, false}));
    EXPECT_EQ(screen().levelNumber, 4);
}

// 21 is one past the last of the 20 buttons, so no button carries the newest marker.
// `unlockLevelNum` keeps the 21 while the chosen level stops at 20.
TEST_F(LevelSelectionTest, AfterTheLastLevelEveryLevelIsCompletedAndTheLastIsChosen) {
    open(21);
    for (int level = 1; level <= 19; ++level) EXPECT_EQ(look(level), kCompleted) << "level " << level;
    EXPECT_EQ(look(20), (Look{false, true, false, true, true, true}));
    EXPECT_EQ(screen().levelNumber, 20);
    EXPECT_EQ(screen().unlockLevelNum, 21);
    EXPECT_FALSE(menus.world.log().contains(rt::LogLevel::Error, ""));
}

// The touch on level 2 is the control: without it, touches that reach no button at all would pass
// the first check too.
TEST_F(LevelSelectionTest, AFingerOnALockedLevelChoosesNothing) {
    open(3);
    menus.touch("Canvas/Levels/Level6");
    EXPECT_EQ(screen().levelNumber, 3);
    menus.touch("Canvas/Levels/Level2");
    EXPECT_EQ(screen().levelNumber, 2);
}

// Level 1 is unlocked, so only the panel can keep this touch from choosing it.
TEST_F(LevelSelectionTest, TheOpenFreeCashPanelTakesThePressesMeantForTheLevels) {
    open(3);
    menus.driver.tapMethod("LevelSelection", "FreeCashPanelShow");
    menus.touch("Canvas/Levels/Level1");
    EXPECT_EQ(screen().levelNumber, 3);
}

// A stored value below 1 is as unset: level 1 is unlocked, chosen and played, the rest locked.
class LevelSelectionBelowOne : public LevelSelectionTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSelectionBelowOne, UnlocksLevelOneAsAFreshInstallDoes) {
    open(GetParam());
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kUnlockedLevel), 1);
    EXPECT_EQ(screen().unlockLevelNum, 1);
    EXPECT_EQ(look(1), kNewestChosen);
    for (int level = 2; level <= 20; ++level) EXPECT_EQ(look(level), kLocked) << "level " << level;
    EXPECT_TRUE(menus.world.log().contains(rt::LogLevel::Warning, "is below 1; level 1 is playable"));
    menus.driver.tapMethod("LevelSelection", "OnPlay");
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kLevel), 1);
}

// The smallest int is included because subtracting even 1 from it would overflow.
INSTANTIATE_TEST_SUITE_P(Stored, LevelSelectionBelowOne,
                         ::testing::Values(-1, -20, std::numeric_limits<int>::min()));

// Here adding 1 to the stored value would overflow; the screen has to look just as it does for 21.
TEST_F(LevelSelectionTest, TheLargestStoredLevelUnlocksEveryLevel) {
    open(std::numeric_limits<int>::max());
    for (int level = 1; level <= 19; ++level) EXPECT_EQ(look(level), kCompleted) << "level " << level;
    EXPECT_EQ(look(20), (Look{false, true, false, true, true, true}));
}

// Calls `LoadLevel` directly, as no button stands for these numbers. 0 and 21 are the nearest
// neighbours of the valid range 1 to 20.
TEST_F(LevelSelectionTest, ALevelNumberOutsideTheListIsIgnored) {
    open(3);
    for (int number : {0, -1, 21, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        screen().LoadLevel(number);
        EXPECT_EQ(screen().levelNumber, 3);
    }
    EXPECT_TRUE(menus.world.log().contains(rt::LogLevel::Warning, "there is no level 21"));
}

}  // namespace
