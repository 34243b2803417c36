// The world's rules of delivery, checked against a back end that only lists events: whatever a back end
// finds, both sides hear it the same way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Kind = rt::PhysicsEvent::Kind;

// Reports what the test lists for each step, and nothing else.
class ListedEvents final : public rt::PhysicsBackend {
public:
    std::vector<std::vector<rt::PhysicsEvent>>* script = nullptr;
    // Hands the step's events to the components itself, from inside its step, as no back end may.
    bool deliversItself = false;
    void step(float) override {
        if (!deliversItself || script->empty()) return;
        rt::deliverPhysicsEvents(script->front());
        script->erase(script->begin());
    }
    void takeEvents(std::vector<rt::PhysicsEvent>& out) override {
        if (script->empty()) return;
        out.insert(out.end(), script->front().begin(), script->front().end());
        script->erase(script->begin());
    }
    bool raycast(const rt::Ray&, const rt::RayQuery&, rt::RaycastHit&) override { return false; }
    void forget(rt::SceneObject&) override {}
    void attach(rt::Collider&) override {}
    void detach(rt::Collider&) override {}
    void attach(rt::Rigidbody&) override {}
    void detach(rt::Rigidbody&) override {}
    rt::WorldBounds staticBounds() override { return {}; }
};

// Records like Recorder, and does what the test asks on its first trigger enter.
class Meddler final : public rt::Component {
    RT_CLASS(Meddler)
public:
    static void describe(rt::Describer<Meddler>& d) { d.base<rt::Component>(); }
    // Must be set before the first trigger enter, since the handler writes through it without a
    // check.
    std::vector<std::string>* out = nullptr;
    enum class Act { Nothing, Throw, DestroyOther, AddRecorder } act = Act::Nothing;
    void onTriggerEnter(rt::Collider& other) override {
        out->push_back(object().name() + ":meddler:" + other.object().name());
        // The act is taken and cleared before it is carried out. Act::Throw leaves the function at
        // once, so clearing afterwards would be skipped and the second event would throw again.
        Act now = act;
        act = Act::Nothing;
        switch (now) {
            case Act::Throw:
                throw std::runtime_error("the handler broke");
            case Act::DestroyOther:
                world().destroy(other.object());
                break;
            case Act::AddRecorder:
                // The new recorder writes to the same list, so its entries show in order among
                // those of the components that were there before it.
                object().addComponent<Recorder>().out = out;
                break;
            case Act::Nothing:
                break;
        }
    }
};

class EventDeliveryTest : public ::testing::Test {
protected:
    EventDeliveryTest() : world(options()) {}
    rt::WorldOptions options() {
        auto backend = std::make_unique<ListedEvents>();
        backend->script = &script;
        listed = backend.get();
        rt::WorldOptions o;
        o.physics = std::move(backend);
        return o;
    }
    rt::Collider& collider(const std::string& name, rt::SceneObject* parent = nullptr) {
        rt::SceneObject& o = world.createObject(name, parent);
        return o.addComponent<rt::BoxCollider>();
    }
    Recorder& recorder(rt::Collider& c) { return recorder(c.object()); }
    Recorder& recorder(rt::SceneObject& o) {
        Recorder& r = o.addComponent<Recorder>();
        r.out = &seen;
        return r;
    }
    // Ticks until the listed steps are used up (0.02 s steps, one or none a 1/60 s frame).
    void play() {
        while (!script.empty()) world.tick(kFrame);
    }

    std::vector<std::vector<rt::PhysicsEvent>> script;
    std::vector<std::string> seen;
    ListedEvents* listed = nullptr;  // before the world, which sets it as it is made
    rt::World world;
};

// The hooks hear of physics only from the World's delivery, after the back end's step: a back end that
// hands its events over from inside its step is stopped at the first hook, which hears nothing.
TEST_F(EventDeliveryTest, ABackEndThatDeliversFromInsideItsStepIsRefusedAtTheHook) {
    rt::Collider& zone = collider("Zone");
    rt::Collider& ball = collider("Ball");
    recorder(zone);
    listed->deliversItself = true;
    script = {{{Kind::TriggerEnter, &zone, &ball, {}}}};
    try {
        world.tick(rt::Clock::kPhysicsStep);
        ADD_FAILURE() << "the delivery from inside the step went through";
    } catch (const rt::CheckFailure& e) {
        EXPECT_NE(std::string(e.what()).find("heard of a physics event outside the World's delivery"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(seen.empty());
    listed->deliversItself = false;
    script = {{{Kind::TriggerEnter, &zone, &ball, {}}}};
    play();
    EXPECT_EQ(seen, (std::vector<std::string>{"Zone:enter:Ball"})) << "the world's own delivery still works";
}

TEST_F(EventDeliveryTest, BothSidesHearTheFirstFirstAndABodyHearsForItsColliders) {
    rt::Collider& zone = collider("Zone");
    rt::SceneObject& car = world.createObject("Car");
    car.addComponent<rt::Rigidbody>();
    recorder(car);
    rt::Collider& wheel = collider("Wheel", &car);
    recorder(zone);
    recorder(wheel);
    // The events name the wheel's collider, yet Car hears them too, because it holds the body
    // above the wheel. The exit lists the wheel first, so Wheel and Car are told before Zone, the
    // reverse of the enter.
    script = {{{Kind::TriggerEnter, &zone, &wheel, {}}, {Kind::TriggerStay, &zone, &wheel, {}}},
              {{Kind::TriggerExit, &wheel, &zone, {}}}};
    play();
    EXPECT_EQ(seen, (std::vector<std::string>{"Zone:enter:Wheel", "Wheel:enter:Zone", "Car:enter:Zone",
                                              "Zone:stay:Wheel", "Wheel:stay:Zone", "Car:stay:Zone",
                                              "Wheel:exit:Zone", "Car:exit:Zone", "Zone:exit:Wheel"}));
}

TEST_F(EventDeliveryTest, TheSecondSideSeesTheCollisionTurnedRound) {
    rt::Collider& a = collider("A");
    rt::Collider& b = collider("B");
    Recorder& ra = recorder(a);
    Recorder& rb = recorder(b);
    rt::Collision c;
    c.relativeVelocity = {3, 0, 0};
    c.impulse = {-6, 0, 0};
    // The contact is listed without its colliders, so the thisCollider and otherCollider checks
    // below show that delivery fills them in for each side.
    c.contacts.push_back({{1, 0, 0}, {-1, 0, 0}, 0.01f});
    script = {{{Kind::CollisionEnter, &a, &b, c}}};
    play();
    ASSERT_EQ(seen, (std::vector<std::string>{"A:collision:B", "B:collision:A"}));
    EXPECT_EQ(ra.last.object, &b.object());
    EXPECT_FLOAT_EQ(ra.last.relativeVelocity.x, 3);
    // The second side gets the same facts negated: velocity 3 becomes -3, impulse -6 becomes 6 and
    // the normal's x goes from -1 to 1.
    EXPECT_FLOAT_EQ(rb.last.relativeVelocity.x, -3);
    EXPECT_FLOAT_EQ(rb.last.impulse.x, 6);
    ASSERT_EQ(rb.last.contacts.size(), 1u);
    EXPECT_FLOAT_EQ(rb.last.contacts[0].normal.x, 1);
    EXPECT_EQ(rb.last.contacts[0].thisCollider, &b);
    EXPECT_EQ(rb.last.contacts[0].otherCollider, &a);
    EXPECT_EQ(ra.last.contacts[0].thisCollider, &a);
}

TEST_F(EventDeliveryTest, WhatAHandlerDoesTakesEffectFromTheNextDelivery) {
    struct Case {
        Meddler::Act act;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The failure is reported and the next component still hears.
        {Meddler::Act::Throw,
         {"Zone:meddler:Car", "Zone:enter:Car", "Car:enter:Zone", "Zone:meddler:Car", "Zone:enter:Car",
          "Car:enter:Zone"}},
        // Once the car is marked for removal, nobody hears of it: not the zone's next component, not the
        // car's side, not the next event.
        {Meddler::Act::DestroyOther, {"Zone:meddler:Car"}},
        // The new component hears from the next event on.
        {Meddler::Act::AddRecorder,
         {"Zone:meddler:Car", "Zone:enter:Car", "Car:enter:Zone", "Zone:meddler:Car", "Zone:enter:Car",
          "Zone:enter:Car", "Car:enter:Zone"}},
    };
    // The cases share one world, so each must start with an empty list and remove its own Zone and
    // Car before the next creates objects of the same names.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.act));
        seen.clear();
        rt::Collider& zone = collider("Zone");
        rt::Collider& car = collider("Car");
        // The Meddler goes on before the zone's Recorder, and the expected lists depend on this
        // order: it acts first, and the Recorder shows what the act changed within the same event.
        Meddler& m = zone.object().addComponent<Meddler>();
        m.out = &seen;
        m.act = c.act;
        recorder(zone);
        recorder(car);
        // The same enter is listed twice in one step, so an act during the first can be seen to
        // affect the second.
        script = {{{Kind::TriggerEnter, &zone, &car, {}}, {Kind::TriggerEnter, &zone, &car, {}}}};
        play();
        EXPECT_EQ(seen, c.expected);
        if (c.act == Meddler::Act::Throw) {
            EXPECT_TRUE(
                world.log().contains(rt::LogLevel::Error, "Meddler.onTriggerEnter: the handler broke"));
        }
        world.destroy(zone.object());
        // After DestroyOther the car is already gone, so it is looked up by name instead of
        // through the reference, which would then dangle.
        if (rt::SceneObject* left = world.find("Car")) world.destroy(*left);
        world.tick(kFrame);
    }
}

TEST_F(EventDeliveryTest, ASwitchedOffComponentHearsNothing) {
    rt::Collider& zone = collider("Zone");
    rt::Collider& car = collider("Car");
    // Only the zone's recorder is off; its collider stays on, so the event still has two sides and
    // the car hears it.
    recorder(zone).setEnabled(false);
    recorder(car);
    script = {{{Kind::TriggerEnter, &zone, &car, {}}}};
    play();
    EXPECT_EQ(seen, (std::vector<std::string>{"Car:enter:Zone"}));
}

}  // namespace
}  // namespace physics_test
