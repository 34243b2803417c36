// Buying an ambulance is felt: a chime, a badge that pops and confetti that bursts and falls, once per
// purchase and only for one; silent when the player has switched sound off.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/menu_world.h"
#include "menus/purchase_celebration.h"
#include "menus/vehicle_selection.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace {

// Plays purchases on the ambulance selection screen and observes the celebration through its
// effect object, badge scale, confetti rectangles and the play count of its sound. A test first
// writes any preferences it needs, then calls open, which stores the cash, loads the scene and
// finds the celebration that the other helpers read through. That pointer is null until open has
// run.
class PurchaseTest : public ::testing::Test {
protected:
    void open(int cash) {
        // Stored before the scene loads, so the cash is already there when the scene's objects
        // start.
        menus.world.prefs().setInt(game::key::kTotalEarning, cash);
        menus.open(game::scene::kAmbulanceSelection);
        celebration = menus.world.findObjectOfType<game::PurchaseCelebration>();
        ASSERT_NE(celebration, nullptr);
    }
    void tap(const char* method) { menus.driver.tapMethod("VehicleSelection", method); }
    rt::SceneObject& badge() { return *celebration->badge; }
    int chimes() { return celebration->sound->playCount(); }
    menus_test::MenuWorld menus;
    game::PurchaseCelebration* celebration = nullptr;
};

TEST_F(PurchaseTest, ABuyChimesPopsTheBadgeAndBurstsConfettiThenClears) {
    open(300);
    tap("RightFun");
    EXPECT_FALSE(celebration->effect->activeInHierarchy());
    tap("UnlockVehicle");
    // The stored 1 proves the purchase went through; without it the celebration checks below would
    // mean nothing, so the test stops here.
    ASSERT_EQ(menus.world.prefs().getInt(game::key::kVehicle2), 1);
    EXPECT_TRUE(celebration->effect->activeInHierarchy());
    EXPECT_EQ(chimes(), 1);

    float largest = 0, spread = 0;
    // The first piece's place right after the purchase is the origin for measuring all pieces. One
    // that ends 60 across and 80 up from it has a spread of 100, which is not yet enough.
    rt::Rect start = menus.world.ui().screenRect(*celebration->confetti.front());
    for (int frame = 0; frame < 30; ++frame) {
        menus.driver.tick();
        // The peak falls on no known frame, so the largest scale over all 30 is kept.
        largest = std::max(largest, badge().localScale().x);
        for (auto& piece : celebration->confetti)
            spread =
                std::max(spread, rt::distance(rt::Vec3{menus.world.ui().screenRect(*piece).center().x,
                                                       menus.world.ui().screenRect(*piece).center().y, 0},
                                              rt::Vec3{start.center().x, start.center().y, 0}));
    }
    EXPECT_GT(largest, 1.1f) << "the badge pops";
    EXPECT_LT(largest, 1.3f) << "and stays on the screen";
    EXPECT_GT(spread, 100) << "the confetti bursts out";
    menus.driver.run(1.5);
    EXPECT_FALSE(celebration->effect->activeInHierarchy()) << "gone after a moment";
    EXPECT_EQ(badge().localScale(), rt::Vec3::one());
    EXPECT_EQ(chimes(), 1) << "once per purchase";
}

TEST_F(PurchaseTest, BrowsingToAnOwnedAmbulanceOrFailingToBuyCelebratesNothing) {
    // Set before open, so the first step right lands on an ambulance already owned and the second
    // on one that 500 cannot buy.
    menus.world.prefs().setInt(game::key::kVehicle2, 1);
    open(500);
    tap("RightFun");  // owned already
    tap("RightFun");  // 800: not enough
    tap("UnlockVehicle");
    EXPECT_TRUE(game::VehicleSelection::instance->isInsuff);
    tap("OKFun");
    tap("LeftFun");
    menus.driver.run(0.5);
    EXPECT_FALSE(celebration->celebrating());
    EXPECT_EQ(chimes(), 0);
}

TEST_F(PurchaseTest, WithSoundOffTheBuyIsSeenButNotHeard) {
    // A stored 1 means sound is off.
    menus.world.prefs().setInt(game::key::kSound, 1);
    open(300);
    tap("RightFun");
    tap("UnlockVehicle");
    EXPECT_TRUE(celebration->celebrating());
    EXPECT_EQ(chimes(), 0);
}

}  // namespace
