// A balance of ten or eleven characters of digits, the largest and the lowest a stored balance holds,
// stays inside its badge on every screen that shows one, clear of the badge's "+": its label is drawn
// smaller until it fits.
#include <climits>

#include "content/catalogue.h"
#include "progress/keys.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

class BalanceBadgeTest : public WindowTest {
protected:
    static bool lettering(Pixel p) { return p.r >= 200 && p.g >= 200 && p.b >= 200; }
};

TEST_F(BalanceBadgeTest, ALongBalanceIsDrawnInsideItsBox) {
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    world.prefs().setInt(game::key::kPrivacyPanel, 1);
    world.prefs().setInt(game::key::kQSetting, 1);  // the first start's quality dialog answered
    for (const char* scene : {"Truck Selection", "Ambulance Selection", "Car Change", "Main Menu"}) {
        for (int balance : {INT_MAX, INT_MIN}) {
            SCOPED_TRACE(std::string(scene) + " with " + std::to_string(balance));
            world.prefs().setInt(game::key::kTotalEarning, balance);
            world.scenes().load(scene);
            tick(3);
            ASSERT_EQ(world.scenes().current(), scene);
            rt::SceneObject* amount = world.find("Canvas/Cash/Amount");
            ASSERT_NE(amount, nullptr);
            ASSERT_NE(amount->getComponent<rt::Text>()->text.find(std::to_string(balance)),
                      std::string::npos);
            rt::Rect box = world.ui().screenRect(*amount);
            rt::Rect badge = world.ui().screenRect(*world.find("Canvas/Cash"));
            // From the box's right edge to the "+" where the badge has one, else a little past the badge.
            rt::SceneObject* more = world.find("Canvas/Cash/More");
            float end = more ? world.ui().screenRect(*more).x : badge.x + badge.width + 40;
            capture();
            EXPECT_GT(count(box, lettering), 200) << "the balance is drawn";
            EXPECT_EQ(
                count({box.x + box.width + 1, box.y, end - box.x - box.width - 1, box.height}, lettering), 0)
                << "nothing of it past its box";
        }
    }
}

}  // namespace
}  // namespace windowtest
