// A panel opened again while its punch still runs settles back to its own size.
#include <gtest/gtest.h>

#include "menus/menu_world.h"
#include "menus/vehicle_selection.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace {

// Each test plays the ambulance selection screen in its own headless world, taps buttons by class
// and method name, and reads a card's local scale between stretches of time. A scale other than
// one means a punch is running, and exactly one means it ended without residue.
TEST(PanelPunch, OpeningAgainMidPunchNeverLeavesThePanelDeformed) {
    menus_test::MenuWorld menus;
    menus.open(game::scene::kAmbulanceSelection);
    rt::SceneObject& card = menus.at("Canvas/FreeCashPanel/Card");

    menus.driver.tapMethod("VehicleSelection", "OnFreeCashPanel");
    menus.driver.run(0.1);
    EXPECT_NE(card.localScale(), rt::Vec3::one());  // mid-punch
    menus.driver.tapMethod("VehicleSelection", "OnFreeCashBack");
    // A second punch that took the card's scale at this moment as its resting size would end
    // deformed.
    menus.driver.tapMethod("VehicleSelection", "OnFreeCashPanel");
    menus.driver.run(1.5);
    EXPECT_EQ(card.localScale(), rt::Vec3::one());
}

TEST(PanelPunch, TheInsufficientCashPanelPunchesForTheDefaultSecond) {
    menus_test::MenuWorld menus;
    menus.open(game::scene::kAmbulanceSelection);
    rt::SceneObject& card = menus.at("Canvas/InsufficientCash/Card");
    menus.driver.tapMethod("VehicleSelection", "RightFun");
    menus.driver.tapMethod("VehicleSelection", "UnlockVehicle");
    EXPECT_TRUE(game::VehicleSelection::instance->isInsuff);
    menus.driver.run(0.9);
    EXPECT_NE(card.localScale(), rt::Vec3::one());
    // Together with the 0.9 seconds above this makes 1.1, so the two checks bracket an end at one
    // second.
    menus.driver.run(0.2);
    EXPECT_EQ(card.localScale(), rt::Vec3::one());
}

}  // namespace
