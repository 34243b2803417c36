// The camera's glide between stations, frame by frame: it sets off slowly, covers about half the way
// in twenty frames at 60 per second, and sits on the station once the glide's time has passed.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/cam_lerp.h"
#include "platform/driver.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace {

using game::CamLerp;

// Four stations on a circle of radius 10 round the origin, a quarter turn apart, each looking at it.
class CamLerpTest : public ::testing::Test {
protected:
    CamLerpTest() {
        for (int i = 0; i < 4; ++i) {
            auto& station = world.createObject("Station" + std::to_string(i), &stations);
            float a = static_cast<float>(i) * rt::kPi / 2;
            station.transform().localPosition = {10 * std::cos(a), 2, 10 * std::sin(a)};
            station.transform().lookAt({0, 2, 0});
        }
        camera.transform().localPosition = stations.child(0).position();
        camera.transform().localRotation = stations.child(0).transform().rotation();
        glide.parent = rt::Ref<rt::SceneObject>(stations);
    }
    int num() const { return rt::classInfoOf<CamLerp>().field("num")->get(&glide).asInt(); }
    float degreesFrom(int station) const {
        rt::Vec3 a = camera.position(), b = stations.child(station).position();
        a.y = b.y = 0;
        return std::acos(std::clamp(rt::dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * rt::kRadToDeg;
    }

    rt::World world;
    rt::Driver driver{world};
    rt::SceneObject& stations = world.createObject("Stations");
    rt::SceneObject& camera = world.createObject("Camera");
    CamLerp& glide = camera.addComponent<CamLerp>();
};

TEST_F(CamLerpTest, StepsStopAtBothEndsAndEachStepRestartsTheGlide) {
    for (int i = 0; i < 5; ++i) glide.OnNext();
    EXPECT_EQ(num(), 3);
    for (int i = 0; i < 3; ++i) glide.OnPrevious();
    EXPECT_EQ(num(), 0);
    driver.run(0.5);
    EXPECT_GT(glide.t, 0);
    glide.OnPrevious();
    EXPECT_EQ(num(), 0);
    EXPECT_EQ(glide.t, 0);
}

TEST_F(CamLerpTest, TheGlideSetsOffSlowlyIsHalfWayInTwentyFramesAndEndsOnTheStation) {
    glide.OnNext();
    for (int i = 0; i < 3; ++i) driver.tick();
    EXPECT_LT(90 - degreesFrom(1), 5) << "slow at first";
    for (int i = 0; i < 17; ++i) driver.tick();
    EXPECT_NEAR(90 - degreesFrom(1), 45, 3);
    // The swing goes round the origin: the distance from it stays.
    EXPECT_NEAR(camera.position().length(), std::sqrt(104.0f), 1e-3);
    driver.run(40.0 / 60);
    EXPECT_LT(degreesFrom(1), 1);
    driver.run(5);
    EXPECT_EQ(camera.position(), stations.child(1).position());
    EXPECT_LT(rt::angle(camera.transform().rotation(), stations.child(1).transform().rotation()), 0.05f);
    EXPECT_GE(glide.t, 1);
}

TEST_F(CamLerpTest, AStepInMidGlideSetsOffFromWhereTheCameraIs) {
    glide.OnNext();
    driver.run(10.0 / 60);
    rt::Vec3 between = camera.position();
    glide.OnNext();
    EXPECT_EQ(glide.t, 0);
    driver.tick();
    float ahead = rt::distance(between, stations.child(2).position());
    EXPECT_LT(rt::distance(camera.position(), between), ahead * 0.01f) << "no jump";
    driver.run(3);
    EXPECT_LT(degreesFrom(2), 0.5f);
}

TEST_F(CamLerpTest, WithoutStationsNothingMoves) {
    for (int i = 0; i < 4; ++i) world.destroy(stations.child(i));
    driver.tick();
    rt::Vec3 before = camera.position();
    glide.OnNext();
    driver.run(1);
    EXPECT_EQ(camera.position(), before);
    glide.OnPrevious();
    EXPECT_EQ(num(), 0);
}

}  // namespace
