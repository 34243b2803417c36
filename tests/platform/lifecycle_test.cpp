// The frame order and the lifecycle hooks, recorded and compared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

namespace {

// The tests drive a World by hand with tick() and check which component hooks ran, and in what
// order. Recorder appends "label.hook" strings through this pointer to the fixture's vector, which
// is attached in SetUp and detached in TearDown. Tests clear the vector between phases, so a
// comparison sees just the hooks that ran since. Spawner and Holder add two special updates: one
// creates an object in the middle of a frame, the other goes through an empty reference.
std::vector<std::string>* gLog = nullptr;

class Recorder : public rt::Component {
    RT_CLASS(Recorder)
public:
    static void describe(rt::Describer<Recorder>& d) {
        d.base<rt::Component>().field("label", &Recorder::label).method("Ping", &Recorder::ping);
    }
    // addComponent runs awake and onEnable before the caller can set a label, so on an active
    // object those two are recorded under this default, as "r.awake", and later hooks under the
    // label given.
    std::string label = "r";
    void note(const std::string& what) { gLog->push_back(label + "." + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void ping() { note("Ping"); }
};

// Makes a new object during its update: the newcomer starts on the next frame.
class Spawner : public rt::Component {
    RT_CLASS(Spawner)
public:
    static void describe(rt::Describer<Spawner>& d) { d.base<rt::Component>(); }
    void update() override {
        // One child is enough: without the flag the second frame would create another, and its
        // awake and onEnable would join the record the test compares.
        if (spawned) return;
        spawned = true;
        auto& r = world().createObject("child").addComponent<Recorder>();
        r.label = "new";
    }
    bool spawned = false;
};

class Holder : public rt::Component {
    RT_CLASS(Holder)
public:
    static void describe(rt::Describer<Holder>& d) {
        d.base<rt::Component>().field("target", &Holder::target);
    }
    rt::Ref<rt::SceneObject> target;
    int updates = 0;
    void update() override {
        // Counted before the dereference, so the count proves that update was entered even though
        // the next line fails.
        ++updates;
        target->setActive(false);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    rt::World world;
};

TEST_F(LifecycleTest, FirstFrameRunsHooksInTheDocumentedOrder) {
    auto& a = world.createObject("a").addComponent<Recorder>();
    a.label = "a";
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable"}));  // label set after creation
    log.clear();
    // A frame of 0.02 s is exactly one physics step, so fixedUpdate appears once between start and
    // update.
    world.tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAPassStartOnTheNextFrame) {
    world.createObject("spawner").addComponent<Spawner>();
    world.tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    log.clear();
    // The two frames add up to about 0.033 s, enough for one step of 0.02 s, hence the single
    // fixedUpdate.
    world.tick(1.0f / 60);
    EXPECT_EQ(log,
              (std::vector<std::string>{"new.start", "new.fixedUpdate", "new.update", "new.lateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStartWaitsForActivation) {
    auto& parent = world.createObject("parent");
    parent.setActive(false);
    auto& child = world.createObject("child", &parent);
    // The parent is already inactive here, so awake and onEnable are held back as well as start;
    // they run inside the later setActive(true), without a tick.
    auto& r = child.addComponent<Recorder>();
    r.label = "c";
    world.tick(1.0f / 60);
    EXPECT_TRUE(log.empty()) << "an inactive object neither wakes nor starts";
    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.onEnable"}));
    log.clear();
    parent.setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c.onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent; only the state combined with its ancestors
    // turns false.
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(LifecycleTest, DisablingAComponentRunsItsHookAtOnceAndSkipsItsUpdates) {
    auto& r = world.createObject("a").addComponent<Recorder>();
    world.tick(1.0f / 60);
    log.clear();
    r.setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"r.onDisable"}));
    log.clear();
    world.tick(1.0f / 60);
    EXPECT_TRUE(log.empty());
    r.setEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.onEnable"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsFirstEnabledAndRunsOnce) {
    auto& r = world.createObject("a").addComponent<Recorder>();
    // Disabled after awake but before any frame, so start is still owed and must stay pending
    // through the three ticks.
    r.setEnabled(false);
    for (int i = 0; i < 3; ++i) world.tick(1.0f / 60);
    log.clear();
    r.setEnabled(true);
    // Switching off and on again before the frame must not queue a second start.
    r.setEnabled(false);
    r.setEnabled(true);
    world.tick(1.0f / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.start"), 1);
    // Once start has run, another round of disabling and enabling brings back the updates but not
    // start.
    r.setEnabled(false);
    r.setEnabled(true);
    log.clear();
    world.tick(1.0f / 60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.start"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.update"), 1);
}

TEST_F(LifecycleTest, DestructionIsMarkedAtOnceAndCarriedOutAtTheEndOfTheFrame) {
    auto& obj = world.createObject("a");
    auto& r = obj.addComponent<Recorder>();
    rt::Ref<Recorder> ref(r);
    rt::Ref<rt::SceneObject> objRef(obj);
    world.tick(1.0f / 60);
    log.clear();
    // From here the references read as none, while the hooks wait for the end of the next tick. No
    // "r.update" is expected in that tick, so a destroyed component gets no further updates in the
    // meantime.
    world.destroy(obj);
    EXPECT_FALSE(ref) << "a destroyed target reads as none at once";
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(log.empty()) << "hooks run at the flush point";
    world.tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"r.onDisable", "r.onDestroy"}));
    EXPECT_EQ(world.find("a"), nullptr);
}

TEST_F(LifecycleTest, AStaleHandleNeverReadsAsTheObjectThatReusesItsSlot) {
    auto& first = world.createObject("first");
    uint32_t slot = first.handle().index;
    rt::Ref<rt::SceneObject> stale(first);
    world.destroy(first);
    // The slot is given back when destruction is carried out at the end of a frame, so this tick
    // must come before the second object is made.
    world.tick(1.0f / 60);
    auto& second = world.createObject("second");
    // If the slot were not reused, the stale check below would pass without proving anything, so
    // the test stops here.
    ASSERT_EQ(second.handle().index, slot) << "the slot is reused";
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(rt::Ref<rt::SceneObject>(second).get(), &second);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    world.createObject("a").addComponent<Recorder>();
    auto steps = [&] { return std::count(log.begin(), log.end(), "r.fixedUpdate"); };
    for (int i = 0; i < 60; ++i) world.tick(1.0f / 60);
    EXPECT_EQ(steps(), 50) << "one second is fifty steps of 0.02 s";
    log.clear();
    world.clock().setTimeScale(0.001f);
    // 600 frames of 1/60 s scaled by 0.001 give 0.01 s, half a physics step, so no step falls due.
    for (int i = 0; i < 600; ++i) world.tick(1.0f / 60);
    EXPECT_EQ(steps(), 0) << "ten paused seconds are 0.01 s of game time";
    world.clock().setTimeScale(0);
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    world.clock().setTimeScale(-3);
    EXPECT_EQ(world.clock().timeScale(), 0.0f) << "a negative scale freezes";
}

TEST_F(LifecycleTest, AnEmptyReferenceIsReportedWithItsFieldName) {
    // The target is left unset on purpose, so the holder's first update hits the empty reference.
    auto& h = world.createObject("holder").addComponent<Holder>();
    world.createObject("other").addComponent<Recorder>();
    world.tick(1.0f / 60);
    EXPECT_EQ(h.updates, 1);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "reference Holder.target is none"));
    EXPECT_TRUE(world.log().contains("holder"));
    EXPECT_NE(std::find(log.begin(), log.end(), "r.update"), log.end()) << "the frame goes on";
}

}  // namespace
