// What a script cannot see on the screens beside the main flow: where the sliding dialogs are, that
// the self-punching panel keeps the screen covered while it wobbles, and a back key too quick to be
// held.
#include <gtest/gtest.h>

#include "content/car_change_scene.h"
#include "content/mode_selection_scene.h"
#include "content/truck_selection_scene.h"
#include "menus/car_change.h"
#include "menus/menu_world.h"
#include "menus/truck_selection_script.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace {

// The tests open one screen at a time, press its script's methods or touch its objects, and let a
// short time pass before looking. Positions are read as screen rectangles in which y grows
// downwards, so a dialog is out of sight when its bottom edge, y plus height, is at or above 0.
// Money and ownership are read back from the prefs. Values put straight into a script must be set
// after open, once the scene has made that script.
class AlternativeScreens : public ::testing::Test {
protected:
    AlternativeScreens() {
        // The screens are registered under their scene names with the functions that build them,
        // so that open() can load them.
        menus.world.scenes().add(std::string(game::scene::kTruckSelection),
                                 content::buildTruckSelectionScene);
        menus.world.scenes().add(std::string(game::scene::kCarChange), content::buildCarChangeScene);
        menus.world.scenes().add(std::string(game::scene::kModeSelection), content::buildModeSelectionScene);
    }
    rt::Rect rect(std::string_view path) { return menus.world.ui().screenRect(menus.at(path)); }
    menus_test::MenuWorld menus;
    const rt::Rect screen{0, 0, 1280, 720};
};

TEST_F(AlternativeScreens, TheTruckDialogsWaitAboveTheScreenSlideOntoItAndOffAgain) {
    // Enough money for the red ambulance, so the offer to unlock it is the dialog that comes down.
    menus.world.prefs().setInt(game::key::kTotalEarning, 1000);
    menus.open(game::scene::kTruckSelection);
    for (const char* dialog : {"Canvas/UnlockDialog", "Canvas/CashDialog"})
        EXPECT_LE(rect(dialog).y + rect(dialog).height, 0) << dialog;

    menus.driver.tapMethod("TruckSelectionScript", "RedAmbulanceFun");
    // Caught on the way: the bottom edge is already on the screen while the top is still above it.
    // After 0.55 s in all the dialog must fill the screen exactly.
    menus.driver.run(0.15);
    EXPECT_GT(rect("Canvas/UnlockDialog").y + rect("Canvas/UnlockDialog").height, 0);
    EXPECT_LT(rect("Canvas/UnlockDialog").y, 0) << "on its way down";
    menus.driver.run(0.4);
    EXPECT_EQ(rect("Canvas/UnlockDialog"), screen);
    // While it is there, the list below takes no presses.
    menus.touch("Canvas/List/Content/Truck2");
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kWhite), 0);

    menus.driver.tapMethod("TruckSelectionScript", "UnlockNobtnDlg");
    menus.driver.run(0.4);
    EXPECT_LE(rect("Canvas/UnlockDialog").y + rect("Canvas/UnlockDialog").height, 0);
    // The offer was refused, so the money is untouched.
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kTotalEarning), 1000);
}

TEST_F(AlternativeScreens, TheInsufficientCashPanelCoversTheScreenThroughoutItsPunch) {
    menus.open(game::scene::kCarChange);
    menus.driver.tapMethod("CarChange", "RightFun");
    menus.driver.tapMethod("CarChange", "UnlockVehicle");
    rt::SceneObject& panel = menus.at("Canvas/InsufficientCash");
    // Both start at the resting size, so they record only how far the punch goes beyond it on
    // either side.
    float smallest = 1, largest = 1;
    // 66 frames are 1.1 s, the same time the second half of the test allows for settling. The
    // scale is read before each tick, so the first sample is the panel as the press left it.
    for (int frame = 0; frame < 66; ++frame) {
        smallest = std::min(smallest, panel.localScale().x);
        largest = std::max(largest, panel.localScale().x);
        rt::Rect dim = rect("Canvas/InsufficientCash/Dim");
        // A rectangle holding two opposite corners holds the whole screen. Dim is scaled with the
        // panel, so one of exactly screen size would leave a gap in the wobble: at 0.95 it would
        // be only 1216 wide.
        EXPECT_TRUE(dim.contains({0, 0}) && dim.contains({1280, 720})) << "frame " << frame;
        menus.driver.tick();
    }
    EXPECT_GT(largest, 1.1f) << "the panel itself pops";
    EXPECT_LT(smallest, 1.0f) << "and wobbles";
    EXPECT_GT(smallest, 0.9f) << "without shrinking away";
    EXPECT_EQ(panel.localScale(), rt::Vec3::one());
    EXPECT_EQ(menus.at("Canvas/InsufficientCash/Card").localScale(), rt::Vec3::one());
    // Opened again mid-punch it settles back to its own size.
    menus.driver.tapMethod("CarChange", "InsufficientBack");
    menus.driver.tapMethod("CarChange", "UnlockVehicle");
    // Well inside the 1.1 s, so the panel is closed at some scale other than 1. If the next
    // opening took that for its resting size, the final check would fail.
    menus.driver.run(0.2);
    menus.driver.tapMethod("CarChange", "InsufficientBack");
    menus.driver.tapMethod("CarChange", "UnlockVehicle");
    menus.driver.run(1.1);
    EXPECT_EQ(panel.localScale(), rt::Vec3::one());
}

// A price the menu data could not read is held as no price: the ambulance stays locked, nothing is paid
// and no dialog offers it, on both screens that sell beside the main flow.
// The arrow to the right glides the camera to the ambulance on the right of the one on show, and the
// arrow to the left back again.
TEST_F(AlternativeScreens, TheShowroomsArrowsGlideTheCameraTheWayTheyPoint) {
    menus.open(game::scene::kCarChange);
    rt::SceneObject& eye = menus.at("Main Camera");
    auto sideOf = [&](const char* model) {
        rt::Vec3 local = eye.transform().inverseTransformPoint(menus.at(model).transform().position());
        return local.x;  // right of the view's middle when positive
    };
    EXPECT_NEAR(sideOf("Bay0/Model"), 0, 1.0f);
    EXPECT_GT(sideOf("Bay1/Model"), 2.0f);
    menus.driver.tapMethod("CarChange", "RightFun");
    menus.driver.run(2);
    EXPECT_NEAR(sideOf("Bay1/Model"), 0, 1.0f);
    EXPECT_LT(sideOf("Bay0/Model"), -2.0f);
    menus.driver.tapMethod("CarChange", "LeftFun");
    menus.driver.run(2);
    EXPECT_NEAR(sideOf("Bay0/Model"), 0, 1.0f);
}

// A price the menu data could not read is held as no price: the ambulance stays locked, nothing is paid
// and no dialog offers it, on both screens that sell beside the main flow.
TEST_F(AlternativeScreens, AnAmbulanceWithoutAValidPriceIsNotSold) {
    menus.world.prefs().setInt(game::key::kTotalEarning, 1000);
    menus.open(game::scene::kCarChange);
    // Set after open, because the screen's script exists only once its scene is loaded.
    menus.world.findObjectOfType<game::CarChange>()->Vehicle2Price = -1;
    menus.driver.tapMethod("CarChange", "RightFun");
    menus.driver.tapMethod("CarChange", "UnlockVehicle");
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kVehicle2), 0);
    EXPECT_FALSE(menus.at("Canvas/InsufficientCash").activeSelf());

    menus.open(game::scene::kTruckSelection);
    menus.world.findObjectOfType<game::TruckSelectionScript>()->Truck2Price = -1;
    menus.driver.tapMethod("TruckSelectionScript", "RedAmbulanceFun");
    // Longer than the 0.55 s in which a dialog comes fully down in the first test, so one that had
    // been opened would be seen.
    menus.driver.run(0.6);
    for (const char* dialog : {"Canvas/UnlockDialog", "Canvas/CashDialog"})
        EXPECT_LE(rect(dialog).y + rect(dialog).height, 0) << dialog << " stays above the screen";
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kAmbulanceRed), 0);
    EXPECT_EQ(menus.world.prefs().getInt(game::key::kTotalEarning), 1000);
    EXPECT_TRUE(menus.world.log().contains(rt::LogLevel::Warning, "not for sale"));
}

TEST_F(AlternativeScreens, ABackKeyPressedAndReleasedBetweenTwoFramesIsNotHeldOnTheModeSelection) {
    menus.open(game::scene::kModeSelection);
    // Press and release both happen before the next frame, so no frame ever sees the key down.
    menus.world.input().press(rt::Key::Back);
    menus.world.input().release(rt::Key::Back);
    menus.driver.run(0.1);
    EXPECT_EQ(menus.world.scenes().current(), game::scene::kModeSelection);
    // Three frames of holding are enough to leave; the extra tick gives the change of scene a
    // frame to happen.
    menus.driver.hold(rt::Key::Back, 0.05);
    menus.driver.tick();
    EXPECT_EQ(menus.world.scenes().current(), game::scene::kMainMenu);
}

}  // namespace
