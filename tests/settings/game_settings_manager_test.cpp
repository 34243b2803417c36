// The settings panel's live preview where the player cannot see it in a script: the quality level and
// the vehicles' steering switches, and stored values outside their ranges.
#include <gtest/gtest.h>

#include "menus/menu_world.h"
#include "platform/audio.h"
#include "platform/drive/steering_settings.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "settings/game_settings_manager.h"

namespace {

using game::GameSettingsManager;

// Opens the main menu and its settings panel, then checks how stored values and taps reach the
// quality level, the steering switches, the labels and the highlights. The panel reads the
// preferences when it opens, so a test stores them beforehand. Changes show at once as a preview,
// and saving or cancelling decides what stays.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { menus.world.prefs().setInt(game::key::kPrivacyPanel, 1); }
    void openMenu() { menus.open(game::scene::kMainMenu); }
    void openPanel() { menus.driver.tapMethod("MainManager", "OnSetting"); }
    // The instance pointer is followed without a check, so the menu and the panel are opened
    // before this is called.
    GameSettingsManager& settings() { return *GameSettingsManager::instance; }
    rt::SteeringSettings& steering() { return rt::SteeringSettings::of(menus.world); }
    int quality() { return menus.world.quality().level(); }
    menus_test::MenuWorld menus;
};

TEST_F(SettingsTest, NothingIsAppliedUntilThePanelFirstOpens) {
    // Level 2 and scheme 1 differ from what the menu sets by itself, so applying them too early
    // would show.
    menus.world.prefs().setInt(game::key::kGraphics, 2);
    menus.world.prefs().setInt(game::key::kControls, 1);
    openMenu();
    // The menu's quality dialog applies its own preset when it starts; the settings panel, nothing.
    int before = quality();
    menus.driver.run(0.5);
    EXPECT_EQ(quality(), before);
    EXPECT_NE(quality(), 2);
    EXPECT_FALSE(steering().useTiltSteering);
    openPanel();
    EXPECT_EQ(quality(), 2);
    EXPECT_TRUE(steering().useTiltSteering);
    EXPECT_FALSE(steering().useSteeringWheel);
}

TEST_F(SettingsTest, TheArrowsPreviewTheQualityLevelAndCancelRestoresIt) {
    openMenu();
    openPanel();
    EXPECT_EQ(quality(), 0);
    menus.driver.tapMethod("GameSettingsManager", "SetGfxRight");
    EXPECT_EQ(quality(), 1);
    menus.driver.tapMethod("GameSettingsManager", "SetGfxRight");
    EXPECT_EQ(quality(), 2);
    menus.driver.back();  // cancels and closes
    EXPECT_EQ(quality(), 0);
    // The two taps reached level 2 as a preview only; had they been stored, this would read 2.
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kGraphics), 0);
}

// One steering scheme by its number and the switches it should leave: 0 sets neither, 1 tilt, 2
// the wheel.
struct Scheme {
    int index;
    bool tilt, wheel;
};

class SteeringSchemeTest : public SettingsTest, public ::testing::WithParamInterface<Scheme> {};

TEST_P(SteeringSchemeTest, EachSchemeSetsTheTwoSwitches) {
    openMenu();
    openPanel();
    // Both switches start opposite to what is expected, so a scheme that leaves one untouched
    // fails. Scheme 1, for example, starts with tilt off and the wheel on.
    steering().useTiltSteering = !GetParam().tilt;
    steering().useSteeringWheel = !GetParam().wheel;
    menus.driver.tapMethod("GameSettingsManager", "SetControls", rt::Value(GetParam().index));
    EXPECT_EQ(steering().useTiltSteering, GetParam().tilt);
    EXPECT_EQ(steering().useSteeringWheel, GetParam().wheel);
    EXPECT_EQ(settings().controlsFinal_Value, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SteeringSchemeTest,
                         ::testing::Values(Scheme{0, false, false}, Scheme{1, true, false},
                                           Scheme{2, false, true}));

TEST_F(SettingsTest, AnUnknownSchemeSwitchesEveryHighlightOffAndLeavesTheSwitches) {
    openMenu();
    openPanel();
    steering().useTiltSteering = true;
    // The schemes run from 0 to 2. The number 5 matches none, yet it is kept as the current value.
    settings().SetControls(5);
    EXPECT_TRUE(steering().useTiltSteering);
    for (auto& glow : settings().controlsGlow) EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(settings().controlsFinal_Value, 5);
}

TEST_F(SettingsTest, StoredValuesOutOfRangeAreUsedAsTheyCome) {
    // Level 7 goes to the quality setting unclamped, but no label belongs to it, so the text stays
    // as it was.
    menus.world.prefs().setInt(game::key::kGraphics, 7);
    menus.world.prefs().setInt(game::key::kSound, 3);
    openMenu();
    rt::SceneObject& sound = menus.at("Sound");
    // Taken after the menu opens and before the panel does, so a difference later would be the
    // panel's doing.
    bool soundOn = sound.activeSelf();
    openPanel();
    EXPECT_EQ(quality(), 7);
    EXPECT_EQ(settings().gfxText->text, "Low");  // the label the scene gave it
    for (auto& glow : settings().soundsGlow) EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(sound.activeSelf(), soundOn);
}

TEST_F(SettingsTest, SavingThenCancellingBringsBackWhatWasReadAtOpening) {
    openMenu();
    openPanel();
    menus.driver.tapMethod("GameSettingsManager", "SetGfxRight");
    menus.driver.tapMethod("GameSettingsManager", "SetMusic", rt::Value(1));
    settings().SaveSettings();
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kGraphics), 1);
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kMusic), 1);
    // Cancelling returns to the values read when the panel opened, not to those just saved: the
    // level goes back to 0 although 1 was stored.
    settings().CancelSettings();
    EXPECT_EQ(quality(), 0);
    EXPECT_TRUE(settings().musicAudioSource->object().activeSelf());
    EXPECT_EQ(settings().gfxText->text, "Low");
}

}  // namespace
