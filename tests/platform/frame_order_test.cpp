// One recorded pair of frames that walks the whole of World::tick(), compared with the documented order:
// input and ad events, a due scene load, starts, physics steps and their events, updates, delayed calls
// then routines, after-frame hooks, tweens, a slice of a background load, the destruction of what went,
// and the sound's update. Moving any part of the frame, letting an object made during the start pass
// start in it, or flushing destruction anywhere but the end of the frame changes the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

std::vector<std::string>* gRecord = nullptr;

void note(const std::string& what) {
    gRecord->push_back(what);
}

// The sound card's once-a-frame update, last of the frame.
class RecordedAudio final : public rt::AudioBackend {
public:
    void play(rt::AudioSource&) override {}
    void stop(rt::AudioSource&) override {}
    void playOneShot(rt::AudioSource&, const rt::AudioClip&, float) override {}
    void setListenerVolume(float) override {}
    void update() override { note("audio"); }
    void forget(rt::AudioSource&) override {}
};

// A back end that reports its steps, and a trigger enter of the first two colliders on its first one.
class RecordedPhysics final : public rt::PhysicsBackend {
public:
    void step(float) override { note("physics step"); }
    void takeEvents(std::vector<rt::PhysicsEvent>& out) override {
        if (reported_ || colliders_.size() < 2) return;
        reported_ = true;
        out.push_back({rt::PhysicsEvent::Kind::TriggerEnter, colliders_[0], colliders_[1], {}});
    }
    bool raycast(const rt::Ray&, const rt::RayQuery&, rt::RaycastHit&) override { return false; }
    void forget(rt::SceneObject&) override {}
    void attach(rt::Collider& c) override { colliders_.emplace_back(&c); }
    void detach(rt::Collider&) override {}
    void attach(rt::Rigidbody&) override {}
    void detach(rt::Rigidbody&) override {}
    rt::WorldBounds staticBounds() override { return {}; }

private:
    std::vector<rt::Ref<rt::Collider>> colliders_;
    bool reported_ = false;
};

// Made inside the start pass: it starts on the next frame.
class Late final : public rt::Component {
    RT_CLASS(Late)
public:
    static void describe(rt::Describer<Late>& d) { d.base<rt::Component>(); }
    void start() override { note("Late.start"); }
    void update() override { note("Late.update"); }
};

class Mortal final : public rt::Component {
    RT_CLASS(Mortal)
public:
    static void describe(rt::Describer<Mortal>& d) { d.base<rt::Component>(); }
    void onDestroy() override { note("Mortal.onDestroy"); }
};

// The scene's one actor: every hook it has is recorded, and its start sets the rest of the frame going.
class Actor final : public rt::Component {
    RT_CLASS(Actor)
public:
    static void describe(rt::Describer<Actor>& d) {
        d.base<rt::Component>()
            .method("Ping", &Actor::ping)
            .method("Pong", &Actor::pong)
            .routine("Wait", &Actor::wait);
    }
    rt::Ref<rt::SceneObject> doomed;

    void awake() override { note("Actor.awake"); }
    void start() override {
        note("Actor.start");
        world().createObject("Late").addComponent<Late>();
        invoke(&Actor::ping, 0);     // due this frame
        invoke(&Actor::pong, 0.01);  // due the next
        startRoutine(&Actor::wait);  // runs to its first wait at once
        world().tweens().scale(object(), {2, 2, 2}, 0.01f, rt::Ease::SineInOut, [] { note("tween done"); });
        world().scenes().loadInBackground("Next")->setAllowActivation(false);
        world().destroy(*doomed);
    }
    void fixedUpdate() override { note("Actor.fixedUpdate"); }
    void update() override { note("Actor.update"); }
    void lateUpdate() override { note("Actor.lateUpdate"); }
    void onTriggerEnter(rt::Collider&) override { note("Actor.onTriggerEnter"); }
    void ping() { note("Actor.Ping"); }
    void pong() { note("Actor.Pong"); }
    rt::Routine wait() {
        note("routine begins");
        co_await rt::nextFrame();
        note("routine resumes");
    }
};

// The button the player presses before the first frame; it outlives the scene change.
class Panel final : public rt::Component {
    RT_CLASS(Panel)
public:
    static void describe(rt::Describer<Panel>& d) { d.base<rt::Component>().method("Tap", &Panel::tap); }
    void tap() { note("input"); }
};

rt::WorldOptions recordedOptions() {
    rt::WorldOptions o;
    o.audio = std::make_unique<RecordedAudio>();
    o.physics = std::make_unique<RecordedPhysics>();
    return o;
}

TEST(FrameOrderTest, TwoRecordedFramesFollowTheDocumentedOrder) {
    std::vector<std::string> record;
    gRecord = &record;
    rt::World world(recordedOptions());
    world.scenes().setSliceSteps(1);
    world.scenes().add("Level", [](rt::SceneBuilder& b) {
        note("build Level");
        rt::SceneObject& doomed = b.object("Doomed");
        doomed.addComponent<Mortal>();
        rt::SceneObject& actor = b.object("Actor");
        actor.addComponent<rt::BoxCollider>().isTrigger = true;
        actor.addComponent<Actor>().doomed = &doomed;
        b.object("Zone").addComponent<rt::BoxCollider>();
    });
    world.scenes().add("Next", [](rt::SceneBuilder& b) {
        note("build Next");
        b.step([] { note("Next step 1"); });
        b.step([] { note("Next step 2"); });
    });

    rt::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();
    rt::SceneObject& play = world.createObject("Play", &canvas);
    play.addComponent<rt::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 100});
    play.addComponent<rt::Image>();
    play.addComponent<rt::Button>().addListener(canvas.addComponent<Panel>(), &Panel::tap);
    world.scenes().keepAlive(canvas);

    // Between frames: a touch, an ad network's answer and a scene change, all due at the next frame.
    rt::Vec2 at = world.ui().screenRect(play).center();
    world.input().pressPointer(at);
    world.input().releasePointer(at);
    world.ads().sandbox().after(0, [] { note("ad event"); });
    world.scenes().load("Level");

    // Steps of 0.02 s: one physics step a frame.
    world.tick(0.02f);
    note("-- next frame");
    world.tick(0.02f);
    gRecord = nullptr;

    EXPECT_EQ(record,
              (std::vector<std::string>{// 1. input, ad events, the due scene and its "at creation" hooks
                                        "input", "ad event", "build Level", "Actor.awake",
                                        // 2. starts; what a start makes waits for the next frame
                                        "Actor.start", "routine begins",
                                        // 3. physics: the step's hooks, the step, its events
                                        "Actor.fixedUpdate", "physics step", "Actor.onTriggerEnter",
                                        // 4. updates
                                        "Actor.update",
                                        // 5. delayed calls, then routines (none due yet)
                                        "Actor.Ping",
                                        // 6. after-frame hooks
                                        "Actor.lateUpdate",
                                        // 7. tweens, a slice of the background load, destruction, the sound
                                        "tween done", "build Next", "Next step 1", "Mortal.onDestroy",
                                        "audio", "-- next frame", "Late.start", "Actor.fixedUpdate",
                                        "physics step", "Actor.update", "Late.update", "Actor.Pong",
                                        "routine resumes", "Actor.lateUpdate", "Next step 2", "audio"}));
}

}  // namespace
