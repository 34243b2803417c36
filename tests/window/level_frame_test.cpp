// The heaviest level as a fresh install draws it ("Graphics" 0: soft shadows), the autopilot at the
// wheel: within a phone's budget of draw calls, frame after frame (docs/phone.md).
#include <algorithm>

#include "content/catalogue.h"
#include "level/autopilot.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

constexpr int kMostDrawCalls = 120;

class LevelFrameTest : public WindowTest {};

TEST_F(LevelFrameTest, LevelTwentyDrawsWithinTheBudgetOfCalls) {
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    world.prefs().setInt(game::key::kGraphics, 0);
    world.prefs().setInt(game::key::kLevel, 20);
    world.prefs().setInt(game::key::kOn, 1);
    world.scenes().load(std::string(game::scene::kGamePlay));
    tick();
    ASSERT_EQ(world.scenes().current(), game::scene::kGamePlay);
    auto* pilot = world.findObjectOfType<game::Autopilot>(true);
    ASSERT_TRUE(pilot);
    pilot->setEnabled(true);
    // The first frame takes the map's picture and every frame that moves the light's square draws the
    // static shadows again: frames of their own, and few.
    window->render(world);
    int steady = 0, most = 0, redraws = 0;
    for (int frame = 0; frame < 240; ++frame) {
        tick();
        if (frame % 4 != 0) continue;
        int stillBefore = window->stats().stillShadowDraws;
        window->render(world);
        EXPECT_GT(window->stats().triangles, 10000) << "the city is drawn";
        if (window->stats().stillShadowDraws != stillBefore) {
            ++redraws;
            continue;
        }
        ++steady;
        most = std::max(most, window->stats().drawCalls);
    }
    EXPECT_LE(most, kMostDrawCalls);
    EXPECT_LT(redraws, steady / 4);
    EXPECT_EQ(world.scenes().current(), game::scene::kGamePlay);
}

}  // namespace
}  // namespace windowtest
