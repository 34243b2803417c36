#include <optional>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsWorld;

// Destroys whatever enters and makes a new trigger in the same handler.
class Destroyer final : public rt::Component {
    RT_CLASS(Destroyer)
public:
    static void describe(rt::Describer<Destroyer>& d) { d.base<rt::Component>(); }
    int enters = 0;
    void onTriggerEnter(rt::Collider& other) override {
        // Counted before anything is destroyed, so the number is that of the handler's calls.
        ++enters;
        world().destroy(other.object());
        rt::SceneObject& spawned = world().createObject("Spawned");
        // The new trigger has no body and neither has the zone, so this pair does not report and
        // enters is not raised by it.
        spawned.addComponent<rt::BoxCollider>().isTrigger = true;
    }
};

// On its first enter, notes where the body that entered stands and puts it somewhere else.
class Teleporter final : public rt::Component {
    RT_CLASS(Teleporter)
public:
    static void describe(rt::Describer<Teleporter>& d) { d.base<rt::Component>(); }
    rt::Vec3 to;
    std::optional<rt::Vec3> seen;
    int frameSeen = -1;
    void onTriggerEnter(rt::Collider& other) override {
        if (seen) return;
        seen = other.object().position();
        frameSeen = world().clock().frameCount();
        other.object().transform().setPosition(to);
    }
};

// The handler runs once the step has been written back: it sees where the step left the body, and
// where it puts the body is where the body stays, and goes on from.
TEST_F(TriggerTest, AHandlerSeesThePoseTheStepLeftAndItsTeleportIsKept) {
    constexpr float kSpeed = 10, kStart = -3;
    rt::SceneObject& zone = box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    auto& teleporter = zone.addComponent<Teleporter>();
    teleporter.to = {20, 0, 0};
    rt::SceneObject& ball = world.createObject("Ball");
    ball.transform().localPosition = {kStart, 0, 0};
    ball.addComponent<rt::SphereCollider>().radius = 0.1f;
    rt::Rigidbody& rb = body(ball);
    rb.useGravity = false;
    rb.setVelocity({kSpeed, 0, 0});
    int steps = 0;
    while (!teleporter.seen && steps < 100) {
        world.tick(rt::Clock::kPhysicsStep);  // one physics step a frame
        ++steps;
    }
    ASSERT_TRUE(teleporter.seen) << "the ball never entered";
    const float stepped = kStart + kSpeed * rt::Clock::kPhysicsStep * static_cast<float>(steps);
    EXPECT_NEAR(teleporter.seen->x, stepped, 1e-3f) << "the pose of the step that found the overlap";
    EXPECT_GT(teleporter.seen->x, -0.6f) << "inside the zone";
    EXPECT_NEAR(ball.position().x, 20, 1e-4f) << "the teleport stands after the frame";
    world.tick(rt::Clock::kPhysicsStep);
    EXPECT_NEAR(ball.position().x, 20 + kSpeed * rt::Clock::kPhysicsStep, 1e-3f)
        << "and the body goes on from it";
}

TEST_F(TriggerTest, ABodyPassingThroughReportsEnterStayAndLeaveOnceEachSide) {
    std::vector<std::string> seen;
    rt::SceneObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.addComponent<Recorder>().out = &seen;
    rt::SceneObject& ball = world.createObject("Ball");
    ball.transform().localPosition = {-3, 0, 0};
    ball.addComponent<rt::SphereCollider>().radius = 0.25f;
    ball.addComponent<Recorder>().out = &seen;
    rt::Rigidbody& rb = body(ball);
    rb.useGravity = false;
    rb.setVelocity({5, 0, 0});
    run(1.5f);
    // At 5 m/s for 1.5 s the ball gets from -3 to about 4.5, clear of the zone, so the exit has
    // had time to arrive.
    ASSERT_GT(ball.position().x, 3.0f);
    EXPECT_EQ(count(seen, "Zone:enter:Ball"), 1);
    EXPECT_EQ(count(seen, "Ball:enter:Zone"), 1);
    EXPECT_EQ(count(seen, "Zone:exit:Ball"), 1);
    EXPECT_EQ(count(seen, "Ball:exit:Zone"), 1);
    // 2.5 m of overlap at 5 m/s is half a second: about two dozen steps inside after the first.
    int stays = count(seen, "Zone:stay:Ball");
    // 0.5 s holds 25 steps of 0.02 s; the first is the enter, which leaves about 24 stays. The
    // range allows for where the steps fall at the edges.
    EXPECT_GE(stays, 22);
    EXPECT_LE(stays, 26);
    EXPECT_EQ(stays, count(seen, "Ball:stay:Zone"));
    // Enter comes first, leave last.
    EXPECT_EQ(seen.front(), "Zone:enter:Ball");
    EXPECT_EQ(seen.back(), "Ball:exit:Zone");
}

TEST_F(TriggerTest, ABodyInsideForExactlyOneStepGetsEnterThenStayThenLeave) {
    std::vector<std::string> seen;
    rt::SceneObject& zone = box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    zone.addComponent<Recorder>().out = &seen;
    rt::SceneObject& car = box("Car", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(car, 1, true);
    // Kinematic moves: step 1 arrives, step 2 stays, step 3 leaves.
    const float path[] = {0, 0.1f, 5};
    // The half sizes add up to 0.75, so 0 and 0.1 are inside and 5 is outside. step() runs one
    // physics step for each position, where a frame might run none and skip a place.
    for (float x : path) {
        car.transform().localPosition.x = x;
        step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Zone:enter:Car", "Zone:stay:Car", "Zone:exit:Car"}));
}

TEST_F(TriggerTest, StaticTriggerAndStaticColliderDoNotReport) {
    std::vector<std::string> seen;
    // Neither object has a body, so although they overlap fully no event is made.
    box("Zone", {0, 0, 0}, {2, 2, 2}, true).addComponent<Recorder>().out = &seen;
    box("Wall", {0, 0, 0}, {1, 1, 1}).addComponent<Recorder>().out = &seen;
    run(0.5f);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TriggerTest, SwitchingTheTriggerOffEndsItsReportsAndOnAgainEntersAgain) {
    std::vector<std::string> seen;
    rt::SceneObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    rt::SceneObject& car = box("Car", {0, 0, 0}, {1, 1, 1});
    car.addComponent<Recorder>().out = &seen;
    body(car, 1, true);
    run(0.1f);
    EXPECT_EQ(count(seen, "Car:enter:Zone"), 1);
    zone.setActive(false);
    // Cleared after the switch, so the check covers the steps that follow: the car gets neither a
    // stay nor an exit from them.
    seen.clear();
    run(0.2f);
    EXPECT_TRUE(seen.empty());
    zone.setActive(true);
    // Three frames hold more than one step, so stays may follow; only the enters are counted.
    run(0.05f);
    EXPECT_EQ(count(seen, "Car:enter:Zone"), 1);
}

// A car recording what reaches it, driving at 4 m/s towards a gate 6 m ahead, with a spherical sensor
// on it: a collider of the car's own body, or one with a kinematic body of its own.
class SensorCarTest : public TriggerTest {
protected:
    std::vector<std::string> seen;

    rt::SceneObject& sensorCar(float radius, bool bodyOfItsOwn) {
        rt::SceneObject& car = box("Car", {0, 0, 0}, {1, 1, 2});
        car.addComponent<Recorder>().out = &seen;
        rt::Rigidbody& rb = body(car);
        rb.useGravity = false;
        rt::SceneObject& sensor = world.createObject("Sensor", &car);
        if (bodyOfItsOwn) {
            sensor.transform().localPosition = {0, 0.8f, 0};
            body(sensor, 1, true).useGravity = false;
            sensor.addComponent<Recorder>().out = &seen;
        }
        auto& s = sensor.addComponent<rt::SphereCollider>();
        s.radius = radius;
        s.isTrigger = true;
        box("Gate", {0, 0, 6}, {4, 4, 0.5f}, true);
        rb.setVelocity({0, 0, 4});
        return sensor;
    }
};

TEST_F(SensorCarTest, TriggerOnAMovingBodyDoesNotReportItsOwnBody) {
    sensorCar(2, false);
    run(1.1f);
    EXPECT_EQ(count(seen, "Car:enter:Car"), 0);
    EXPECT_EQ(count(seen, "Car:enter:Sensor"), 0);
    // The sensor reaches the gate first (its events reach the body's object too), then the car body.
    EXPECT_EQ(count(seen, "Car:enter:Gate"), 1);
    run(2);
    EXPECT_EQ(count(seen, "Car:enter:Gate"), 2);
    EXPECT_EQ(count(seen, "Car:exit:Gate"), 2);
}

// A sensor with a kinematic body of its own, carried on the car (as a guide arrow rides on the roof),
// never meets the car that carries it, but meets everything else: the gate, and another car it reaches.
TEST_F(SensorCarTest, ASensorCarriedOnABodyOfItsOwnDoesNotReportItsCarrier) {
    sensorCar(1.5f, true);
    body(box("Other", {0, 0, 14}, {1, 1, 2}), 1, true);
    run(1.5f);
    EXPECT_EQ(count(seen, "Sensor:enter:Car"), 0);
    EXPECT_EQ(count(seen, "Car:enter:Sensor"), 0);
    EXPECT_EQ(count(seen, "Sensor:enter:Gate"), 1);
    run(1.5f);
    EXPECT_EQ(count(seen, "Sensor:enter:Other"), 1);
    EXPECT_EQ(count(seen, "Sensor:enter:Car"), 0);
}

TEST_F(TriggerTest, HandlersMayDestroyAndCreateObjectsSafely) {
    rt::SceneObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Destroyer& d = zone.addComponent<Destroyer>();
    // The three cars share one place inside the zone, so their enters are due together and the
    // handler destroys cars while others are still waiting for delivery. Being kinematic, they do
    // not push each other apart.
    for (int i = 0; i < 3; ++i) body(box("Car" + std::to_string(i), {0, 0, 0}, {1, 1, 1}), 1, true);
    run(0.2f);
    EXPECT_EQ(d.enters, 3);
    EXPECT_EQ(world.find("Car0"), nullptr);
    EXPECT_NE(world.find("Spawned"), nullptr);
}

}  // namespace
}  // namespace physics_test
