/*
 * Checks the arrows that guide the player from target to target and the cameras that follow a
 * target from behind and above. The arrow tests put a car into trigger zones and then read which
 * target is current, which ones are switched off and where the arrow points. The camera tests let
 * the damped motion run until it has settled and compare the camera with a place worked out from
 * distance, height and heading. One of them instead measures two single frames, to pin down how
 * fast the gap closes.
 */
#include "level/arrow.h"
#include "level/arrow_collider.h"
#include "level/arrow_script.h"
#include "level/smooth_follow_arrow.h"
#include "level/smooth_follow_arrow1.h"
#include "level/smooth_follow_csharp.h"
#include "level/target_camer_config.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using rt::Vec3;

class ArrowScriptTest : public LevelWorld {
protected:
    rt::SceneObject* targets = nullptr;
    rt::SceneObject* car = nullptr;
    game::ArrowScript* arrow = nullptr;

    void SetUp() override {
        targets = &object("Targets");
        for (int i = 0; i < 10; ++i) {
            // Targets stand 20 apart and are 2 wide, with the nearest 50 units from the car, so a
            // trip to one does not touch its neighbours and the origin is clear of them.
            rt::SceneObject& t = zone("Target " + std::to_string(i), {i * 20.0f, 0, 50}, {2, 2, 2}, "Target");
            t.setParent(targets);
        }
        car = &mover("Car", {0, 0, 0}, "Player");
        arrow = &car->addComponent<game::ArrowScript>();
        arrow->targetObjects = rt::Ref<rt::SceneObject>(*targets);
        frames(1);
    }
    // Places the car inside the target without crossing the space between, then brings it back to
    // the origin. The frames after each move let the trigger be noticed, and leaving makes the
    // next visit a new entry.
    void driveInto(int target) {
        car->transform().localPosition = targets->child(target).position();
        frames(3);
        car->transform().localPosition = {0, 0, 0};
        frames(3);
    }
};

TEST_F(ArrowScriptTest, AtStartItLoadsTenTargetsAndPointsAtTheFirst) {
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(world.log().contains(" Object Num = " + std::to_string(i))) << i;
    ASSERT_EQ(arrow->waypoints.size(), 10u);
    EXPECT_EQ(arrow->waypoints[3].get(), &targets->child(3));
    frames(1);
    EXPECT_EQ(arrow->waypoint.get(), &targets->child(0));
    // Both vectors have length 1, so a dot product of 1 means that the car itself is turned
    // exactly towards the target.
    Vec3 toTarget = (targets->child(0).position() - car->position()).normalized();
    EXPECT_NEAR(rt::dot(car->transform().forward(), toTarget), 1.0f, 1e-4f);
    EXPECT_NEAR(car->transform().up().y, 1.0f, 1e-4f);
}

TEST_F(ArrowScriptTest, PassingAnyTargetSwitchesItOffAndMovesTheArrowOnByOne) {
    // The index goes from 0 to 1, not to 6: the script counts targets passed and does not look at
    // which one was hit.
    driveInto(5);  // not the current one
    EXPECT_FALSE(targets->child(5).activeSelf());
    EXPECT_EQ(arrow->WPindexPointer, 1);
    EXPECT_EQ(arrow->waypoint.get(), &targets->child(1));
    rt::SceneObject& stranger = zone("Cone", {0, 0, -30}, {2, 2, 2}, "Untagged");
    car->transform().localPosition = stranger.position();
    frames(3);
    EXPECT_EQ(arrow->WPindexPointer, 1);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(ArrowScriptTest, AfterTheTenthTargetItPointsAtTheFirstAgain) {
    // Ten visits take the index from 0 to 9 and back to 0. The first target is then current again
    // although it was switched off on the first visit, because wrapping does not switch targets
    // back on.
    for (int i = 0; i < 10; ++i) driveInto(i);
    EXPECT_EQ(arrow->WPindexPointer, 0);
    EXPECT_EQ(arrow->waypoint.get(), &targets->child(0));
    EXPECT_FALSE(targets->child(0).activeSelf());
}

TEST_F(LevelWorld, ArrowScriptWithTooFewTargetsSaysSo) {
    rt::SceneObject& few = object("Few");
    object("Only", {0, 0, 5}).setParent(&few);
    auto& arrow = object("Arrow").addComponent<game::ArrowScript>();
    // One child where ten are needed is logged as an error, yet the script goes on and points at
    // the child it has.
    arrow.targetObjects = rt::Ref<rt::SceneObject>(few);
    frames(2);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "\"Few\" has 1 children; 10 targets are needed"));
    EXPECT_EQ(arrow.waypoint.get(), &few.child(0));
}

// Here the route and the arrow are separate: the car carries the list of points and notices
// arrivals, and a pointer object standing elsewhere turns towards the route's current point.
class ArrowColliderTest : public LevelWorld {
protected:
    std::vector<rt::SceneObject*> points;
    rt::SceneObject* car = nullptr;
    game::ArrowCollider* route = nullptr;
    game::Arrow* arrow = nullptr;

    void SetUp() override {
        car = &mover("Car", {0, 0, 0}, "Player");
        route = &car->addComponent<game::ArrowCollider>();
        for (int i = 0; i < 3; ++i) {
            points.push_back(
                &zone("Point " + std::to_string(i), {0, 0, 30.0f * (i + 1)}, {2, 2, 2}, "Target"));
            route->waypoints.emplace_back(*points.back());
        }
        rt::SceneObject& pointer = object("Pointer", {5, 0, 0});
        arrow = &pointer.addComponent<game::Arrow>();
        // The arrow is given only the car object and finds the route component on it.
        arrow->arrowCollider = rt::Ref<rt::SceneObject>(*car);
        frames(1);
    }
    // Works like driveInto, but parks the car at z = -100, well away from the points at 30, 60 and
    // 90.
    void visit(rt::SceneObject& o) {
        car->transform().localPosition = o.position();
        frames(3);
        car->transform().localPosition = {0, 0, -100};
        frames(3);
    }
};

TEST_F(ArrowColliderTest, OnlyTheCurrentPointMovesTheRouteOn) {
    EXPECT_EQ(route->waypoint.get(), points[0]);
    EXPECT_EQ(arrow->arrowColliderScript.get(), route);
    // Unlike ArrowScript, this route ignores a tagged point out of turn: the index stays 0 and the
    // point stays on, so it can still be reached later.
    visit(*points[1]);  // tagged, but not the current one
    visit(zone("Other", {50, 0, 0}, {2, 2, 2}, "Untagged"));
    EXPECT_EQ(route->WPindexPointer, 0);
    EXPECT_TRUE(points[1]->activeSelf());
    visit(*points[0]);
    EXPECT_FALSE(points[0]->activeSelf());
    EXPECT_EQ(route->WPindexPointer, 1);
    EXPECT_EQ(route->waypoint.get(), points[1]);
    Vec3 toPoint = (points[1]->position() - arrow->object().position()).normalized();
    EXPECT_NEAR(rt::dot(arrow->transform().forward(), toPoint), 1.0f, 1e-4f);
}

// Each point is visited while it is current, so the index runs 0, 1, 2 and then back to 0.
TEST_F(ArrowColliderTest, AfterTheLastPointTheFirstIsCurrentAgain) {
    for (rt::SceneObject* p : points) visit(*p);
    EXPECT_EQ(route->WPindexPointer, 0);
    EXPECT_EQ(route->waypoint.get(), points[0]);
}

TEST_F(LevelWorld, ArrowColliderWithAPointButNoRouteSwitchesThePointOffAndPointsAtNothing) {
    rt::SceneObject& car = mover("Car", {0, 0, -100}, "Player");
    auto& route = car.addComponent<game::ArrowCollider>();
    rt::SceneObject& lone = zone("Lone", {0, 0, 30}, {2, 2, 2}, "Target");
    frames(1);
    // The current point is set by hand while the list of points is empty. Arriving must switch it
    // off and leave the reference empty rather than read a next entry from the empty list.
    route.waypoint = rt::Ref<rt::SceneObject>(lone);
    car.transform().localPosition = lone.position();
    frames(3);
    EXPECT_FALSE(lone.activeSelf());
    EXPECT_FALSE(route.waypoint);
}

TEST_F(LevelWorld, ArrowColliderLoadTargetsFillsTheRouteFromChildren) {
    rt::SceneObject& parent = object("Route");
    for (int i = 0; i < 3; ++i) object("P" + std::to_string(i)).setParent(&parent);
    auto& route = object("Car").addComponent<game::ArrowCollider>();
    route.targetObjects = rt::Ref<rt::SceneObject>(parent);
    // Three empty slots are made first, one for each child, and loadTargets is called directly,
    // without running a frame.
    route.waypoints.resize(3);
    route.loadTargets();
    EXPECT_EQ(route.waypoints[2].get(), &parent.child(2));
}

// The high following cameras.
class FollowTest : public LevelWorld {
protected:
    rt::SceneObject* target = nullptr;
    rt::SceneObject* camera = nullptr;

    void SetUp() override {
        target = &object("Target Thing", {10, -34.32f, 20});
        camera = &object("Map Camera", {0, 50, 0});
    }
    // The place where a settled camera should be: distance back along the heading, then height up.
    // For behind(6, 130, 0) the target at (10, -34.32, 20) gives (10, 95.68, 14).
    Vec3 behind(float distance, float height, float headingDeg) const {
        Vec3 back = rt::Quat::euler(0, headingDeg, 0) * Vec3::forward() * distance;
        return target->position() - back + Vec3{0, height, 0};
    }
};

TEST_F(FollowTest, SmoothFollowArrowSettlesHighAboveAndBehindLookingDown) {
    struct Case {
        float targetHeading, side;
    };
    const Case cases[] = {{0, 0}, {90, 0}, {45, 30}};
    for (const Case& c : cases) {
        // A fresh world for each case makes the camera start from the same state instead of where
        // the last case left it.
        rt::World w;
        rt::SceneObject& t = w.createObject("Target Thing");
        t.transform().localPosition = {10, -34.32f, 20};
        t.transform().localRotation = rt::Quat::euler(0, c.targetHeading, 0);
        rt::SceneObject& cam = w.createObject("Map Camera");
        auto& follow = cam.addComponent<game::SmoothFollowArrow>();
        follow.tempObj = rt::Ref<rt::SceneObject>(t);
        follow.side = c.side;
        for (int i = 0; i < 60 * 30; ++i) w.tick(kFrame);
        // The side angle is added to the target's heading, so the last case settles behind a
        // heading of 45 + 30 = 75 degrees.
        Vec3 back = rt::Quat::euler(0, c.targetHeading + c.side, 0) * Vec3::forward() * 6.0f;
        Vec3 expected = t.position() - back + Vec3{0, 130, 0};
        EXPECT_LT(rt::distance(cam.position(), expected), 0.01f) << c.targetHeading << " " << c.side;
        EXPECT_EQ(follow.target.get(), &t);
        Vec3 look = (t.position() - cam.position()).normalized();
        EXPECT_NEAR(rt::dot(cam.transform().forward(), look), 1.0f, 1e-4f);
        // At 130 up and 6 back the view is almost straight down: 130 / √(130² + 6²) is about
        // 0.999.
        EXPECT_LT(cam.transform().forward().y, -0.99f);
    }
}

TEST_F(FollowTest, HeadingAndHeightCloseAFixedShareOfWhatRemainsEachFrame) {
    auto& follow = camera->addComponent<game::SmoothFollowArrow>();
    follow.tempObj = rt::Ref<rt::SceneObject>(*target);
    frames(1);
    EXPECT_FLOAT_EQ(follow.rotationDamping, 1.0f);  // set when it starts, over the 3 it was built with
    EXPECT_FLOAT_EQ(follow.heightDamping, 2.0f);
    // Lets the camera come to rest first, so that the jumps of 90 degrees and 10 units below are
    // the whole gap that remains.
    frames(60 * 40);
    target->transform().localRotation = rt::Quat::euler(0, 90, 0);
    target->transform().localPosition.y += 10;
    float before = heading(*camera);
    float heightBefore = camera->position().y;
    frames(1);
    float turned = angleBetween(heading(*camera), before);
    EXPECT_NEAR(turned, 90.0f * 1.0f * kFrame, 0.02f);
    EXPECT_NEAR(camera->position().y - heightBefore, 10.0f * 2.0f * kFrame, 0.01f);
    frames(1);
    // The second step is a share of what is left, so it is smaller. With frames of 1/60 s the
    // camera would turn 1.5 degrees and then (90 - 1.5) / 60 = 1.475.
    EXPECT_NEAR(angleBetween(heading(*camera), before), turned + (90 - turned) * kFrame, 0.02f);
}

TEST_F(FollowTest, WithoutATargetTheCameraStaysWhereItIs) {
    camera->addComponent<game::SmoothFollowArrow>();
    frames(30);
    EXPECT_EQ(camera->position(), (Vec3{0, 50, 0}));
}

TEST_F(FollowTest, SmoothFollowArrow1FollowsWhateverIsTaggedPlayer) {
    auto& follow = camera->addComponent<game::SmoothFollowArrow1>();
    frames(5);
    EXPECT_EQ(camera->position(), (Vec3{0, 50, 0}));
    // The tag is set only after five frames without a target, so the camera has to keep looking
    // for one after it has started.
    target->setTag("Player");
    frames(60 * 30);
    EXPECT_EQ(follow.tempObj.get(), target);
    EXPECT_LT(rt::distance(camera->position(), behind(6, 130, 0)), 0.01f);
}

TEST_F(FollowTest, SmoothFollowCSharpFollowsTheTargetFoundAtStartWithItsOwnValues) {
    // The tag must be there before the first frame, because this camera looks for its target at
    // start.
    target->setTag("Target");
    auto& follow = camera->addComponent<game::SmoothFollowCSharp>();
    EXPECT_FLOAT_EQ(follow.distance, 10);
    EXPECT_FLOAT_EQ(follow.height, 1.5f);
    EXPECT_FLOAT_EQ(follow.heightDamping, 5);
    EXPECT_FLOAT_EQ(follow.rotationDamping, 10);
    frames(60 * 10);
    EXPECT_EQ(follow.tempObj.get(), target);
    EXPECT_LT(rt::distance(camera->position(), behind(10, 1.5f, 0)), 0.01f);
}

TEST_F(FollowTest, TargetCamerConfigPlacesTheTargetCameraCloserAndLower) {
    auto& follow = camera->addComponent<game::SmoothFollowArrow>();
    follow.tempObj = rt::Ref<rt::SceneObject>(*target);
    auto& config = object("Config").addComponent<game::TargetCamerConfig>();
    config.distance = 3;
    config.height = 60;
    // The config writes its 3 and 60 over the follower's own distance and height, and the camera
    // then settles at (10, 25.68, 17).
    frames(60 * 30);
    EXPECT_EQ(config.smoothFollowArrowObj.get(), &follow);
    EXPECT_FLOAT_EQ(follow.distance, 3);
    EXPECT_FLOAT_EQ(follow.height, 60);
    EXPECT_LT(rt::distance(camera->position(), behind(3, 60, 0)), 0.01f);
}

}  // namespace
}  // namespace level_test
