// The level's fixed timings, each written here once as the number a player would time with a stopwatch,
// and timed by playing the game to the moment it starts and on to the moment it ends. Nothing here reads
// the code's own constants: a timing that drifts in the code fails its row.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "level/mission_things.h"
#include "level/tags.h"
#include "level_scene.h"
#include "platform/ads/ad_networks.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/drive/chase_camera.h"
#include "platform/physics/rigidbody.h"

namespace level_test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kClockError = 1e-4;  // what the game clock's float seconds gather over a few seconds
constexpr double kIntro = 5;          // the driving camera, the controls and the guidance take over

class Timings : public LevelScene {
public:
    float alpha() { return manager().controlsGroup->alpha; }
    int banners() { return world.ads().sandbox().shownCount(rt::AdNetworkId::Main, rt::AdKind::Banner); }
    // On a phone, where the game shows ads, with banners that fill as they are asked for.
    void onAPhone() {
        world.device().setPlatform(rt::Platform::Android);
        world.ads().sandbox().settings().of(rt::AdNetworkId::Main, rt::AdKind::Banner).delaySeconds = 0;
    }
    // Level 1 with the autopilot, up to the frame the ambulance is parked at the accident point.
    bool toThePickUp() {
        startLevel(1);
        autopilot(true);
        return driver.runUntil([&] { return vehicle().getComponent<rt::Rigidbody>()->isKinematic; }, 90);
    }
    void pastIntro() { driver.run(kIntro + 0.1); }
    // Taps the tutorial's button for `method` on the first frame it can be tapped.
    bool tapWhenItCan(const char* method) {
        return driver.runUntil([&] { return driver.findTappable("Tutorial", method, {}) != nullptr; }, 2) &&
               driver.tapMethod("Tutorial", method);
    }
};

struct Timing {
    const char* what;
    double seconds;
    // Plays up to the frame the timing starts; false if the game never got there.
    std::function<bool(Timings&)> begin;
    std::function<bool(Timings&)> ended;
};

const std::vector<Timing>& timings() {
    static const std::vector<Timing> table = {
        {"the bay's bar fills and the level completes", 10.0 / 3,
         [](Timings& t) {
             t.startLevel(1);
             t.autopilot(true);
             return t.driver.runUntil([&] { return t.mission().LoadingBar->activeSelf(); }, 150);
         },
         [](Timings& t) { return t.hud().levelEnded(); }},
        {"the rear doors start closing after the pick-up", 5, [](Timings& t) { return t.toThePickUp(); },
         [](Timings& t) {
             return t.mission().LeftDoor->getComponent<rt::Animation>()->isPlaying("OrangeleftClose");
         }},
        {"the controls come back after the pick-up", 6.5, [](Timings& t) { return t.toThePickUp(); },
         [](Timings& t) { return t.alpha() == 1; }},
        {"a person run over ends the level as a crash", 3,
         [](Timings& t) {
             t.startLevel(2);
             t.pastIntro();
             rt::SceneObject& person =
                 t.inFront("Pedestrian", std::string(game::tag::kMen), 9, {0.6f, 1.8f, 0.6f});
             return t.driveUntil([&] { return !person.activeSelf(); }, 5);
         },
         [](Timings& t) { return t.outcome() == "Crash"; }},
        {"the intro camera gives way to the driving camera", kIntro,
         [](Timings& t) {
             t.startLevel(2);
             return true;
         },
         [](Timings& t) { return !t.manager().camera(game::LevelCamera::Intro)->enabled(); }},
        {"the guidance comes on", kIntro,
         [](Timings& t) {
             t.startLevel(2);
             return true;
         },
         [](Timings& t) { return t.manager().guidance()->activeSelf(); }},
        {"driving into the river ends the level as a crash", 2,
         [](Timings& t) {
             t.startLevel(3);
             t.pastIntro();
             t.facingTheRiver();
             auto* chase = t.manager().camera(game::LevelCamera::Driving)->getComponent<rt::ChaseCamera>();
             return t.driveUntil([=] { return !chase->enabled(); }, 6);
         },
         [](Timings& t) { return t.outcome() == "Crash"; }},
        {"the top banner shows after the level starts", 5,
         [](Timings& t) {
             t.onAPhone();
             t.startLevel(2);
             return t.banners() == 0;
         },
         [](Timings& t) { return t.banners() > 0; }},
        {"the top banner shows after the tutorial is skipped", 5,
         [](Timings& t) {
             t.onAPhone();
             t.startLevel(1, 0, false);
             return t.tapWhenItCan("OnSkip") && t.banners() == 0;
         },
         [](Timings& t) { return t.banners() > 0; }},
        {"the tutorial's next element appears after a tap", 0.2,
         [](Timings& t) {
             t.startLevel(1, 0, false);
             return t.tapWhenItCan("hideMapCountIndicator");
         },
         [](Timings& t) {
             return t.driver.findTappable("Tutorial", "hidePauseCountIndicator", {}) != nullptr;
         }},
    };
    return table;
}

void PrintTo(const Timing& timing, std::ostream* out) {
    *out << timing.what;
}

class TimingTable : public ::testing::TestWithParam<Timing>, public Timings {};

TEST_P(TimingTable, TakesItsTimeToWithinAFrame) {
    const Timing& timing = GetParam();
    ASSERT_TRUE(timing.begin(*this)) << "the game never reached the start of: " << timing.what;
    const double from = world.clock().time();
    ASSERT_FALSE(timing.ended(*this)) << "over as soon as it began: " << timing.what;
    ASSERT_TRUE(driver.runUntil([&] { return timing.ended(*this); }, timing.seconds + 2))
        << "never over: " << timing.what;
    const double took = world.clock().time() - from;
    EXPECT_NEAR(took, timing.seconds, kFrame + kClockError) << timing.what << " took " << took << " s";
}

std::string rowName(const ::testing::TestParamInfo<Timing>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Level, TimingTable, ::testing::ValuesIn(timings()), rowName);

class TimeLimits : public ::testing::Test, public Timings {};

// Each stored "Level" starts its clock at its time limit: 0, the mode screen's free drive, to 20.
TEST_F(TimeLimits, EveryLevelStartsItsClockAtItsLimit) {
    const float kLimits[] = {160, 200, 200, 200, 160, 170, 170, 200, 200, 110, 230,
                             210, 250, 240, 270, 260, 290, 260, 310, 260, 340};
    for (int level = 0; level < static_cast<int>(std::size(kLimits)); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startLevel(level);
        EXPECT_EQ(hud().mytime, kLimits[level]);
    }
}

}  // namespace
}  // namespace level_test
