// A small scene for the driver and scenario tests: a probe component with fields of every kind a path
// can follow, buttons in each state a player meets (pressable, switched off, faded out, locked), and a
// second scene to move to.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver.h"
#include "platform/scenario/script.h"
#include "platform/scenario/session.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace fixture {

// Scripts steer this component through its methods and read the result from its fields. The
// fixture scene has two of them, on Manager and on Second, and the buttons call the one on
// Manager.
class Probe final : public rt::Component {
    RT_CLASS(Probe)
public:
    // The quoted names are looked up at run time by script paths, button listeners and
    // `startRoutine`. Renaming one still compiles, but the scripts that use it then fail.
    static void describe(rt::Describer<Probe>& d) {
        d.base<rt::Component>()
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("ready", &Probe::ready)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("title", &Probe::title)
            .field("empty", &Probe::empty)
            .field("items", &Probe::items)
            .field("scores", &Probe::scores)
            .field("backPresses", &Probe::backPresses)
            .field("upFrames", &Probe::upFrames)
            .field("instance", &Probe::instance)
            .method("Add", &Probe::Add)
            .method("AddMany", &Probe::AddMany)
            .method("GoOther", &Probe::GoOther)
            .method("Break", &Probe::Break)
            .routine("GetReady", &Probe::getReady);
    }

    int count = 0;
    float speed = 2.5f;
    std::string label = "probe";
    bool ready = false;
    rt::Vec3 offset{1, 2, 3};
    rt::Ref<rt::SceneObject> target;
    rt::Ref<rt::Text> title;
    // `buildFixture` leaves this unset, so that a path can run into a reference to nothing.
    rt::Ref<rt::SceneObject> empty;
    std::vector<rt::Ref<rt::SceneObject>> items;
    std::vector<int> scores{10, 20};
    // Counts presses, while `upFrames` counts frames: a key held for 30 frames would add 1 here
    // and 30 there.
    int backPresses = 0;
    int upFrames = 0;
    // Static, so it is shared by all worlds in the test program and is reached in scripts as
    // `Probe.instance`.
    static inline rt::Ref<Probe> instance;

    void awake() override {
        // The check keeps a probe that wakes later from taking the place of the one already held.
        if (!instance) instance = rt::Ref<Probe>(this);
    }
    // Goes by the described name "GetReady", not by the C++ name of the function.
    void start() override { startRoutine("GetReady"); }
    void update() override {
        if (world().input().backDown()) ++backPresses;
        if (world().input().keyHeld(rt::Key::Up)) ++upFrames;
    }
    void Add() { ++count; }
    void AddMany(int n) { count += n; }
    void GoOther() { world().scenes().load("Other"); }
    void Break() { rt::fail("the probe broke"); }

private:
    rt::Routine getReady() {
        // Waits in game time: at a time scale of 0.5 this takes two real seconds.
        co_await rt::seconds(1.0);
        ready = true;
        log().info("Probe is ready");
    }
};

// Found only on an object that is switched off: paths reach it all the same.
class Gauge final : public rt::Component {
    RT_CLASS(Gauge)
public:
    static void describe(rt::Describer<Gauge>& d) { d.base<rt::Component>().field("level", &Gauge::level); }
    int level = 7;
};

// Builds a pressable object and wires one listener to it, with the method given by its described
// name. `argument` stays empty for a method without parameters; otherwise it is part of what a tap
// by method looks for, so `AddMany 3` and `AddMany 5` are different buttons.
inline rt::Button& button(rt::SceneBuilder& b, const char* name, rt::SceneObject& parent, Probe& probe,
                          const char* method, rt::Value argument = {}) {
    rt::SceneObject& o = b.object(name, &parent);
    o.addComponent<rt::RectTransform>();
    o.addComponent<rt::Image>();
    rt::Button& button = o.addComponent<rt::Button>();
    button.addListener(probe, method, std::move(argument));
    return button;
}

// Four buttons call `AddMany 3`, and three are barred in different ways, which leaves Pressable3
// as the one a tap by method can use. Adding another such button, or changing an argument, changes
// what the tests find.
inline void buildFixture(rt::SceneBuilder& b) {
    rt::SceneObject& manager = b.object("Manager");
    Probe& probe = manager.addComponent<Probe>();
    manager.transform().localPosition = {4, 5, 6};

    rt::SceneObject& canvas = b.object("Canvas");
    canvas.addComponent<rt::Canvas>();
    rt::SceneObject& title = b.object("Title", &canvas);
    title.addComponent<rt::Text>().text = "Hello";

    rt::SceneObject& panel = b.object("Panel", &canvas);
    panel.addComponent<rt::CanvasGroup>();
    button(b, "Go", panel, probe, "Add");
    button(b, "Five", panel, probe, "AddMany", 5);
    button(b, "Seven", panel, probe, "AddMany", 7);
    button(b, "Leave", panel, probe, "GoOther");

    rt::SceneObject& faded = b.object("Faded", &canvas);
    // The zero sits on the parent's group, not on Ghost itself, so the button is barred only if
    // the parent's state is taken into account.
    faded.addComponent<rt::CanvasGroup>().alpha = 0;
    button(b, "Ghost", faded, probe, "AddMany", 3);

    button(b, "Off", canvas, probe, "AddMany", 3).object().setActive(false);
    button(b, "Stiff", canvas, probe, "AddMany", 3).interactable = false;
    button(b, "Pressable3", canvas, probe, "AddMany", 3);

    rt::SceneObject& hidden = b.object("Hidden");
    // Only the parent is switched off. Inner keeps its own switch on, which lets `active` and
    // `activeSelf` differ.
    hidden.setActive(false);
    rt::SceneObject& inner = b.object("Inner", &hidden);
    inner.addComponent<Gauge>();

    rt::SceneObject& second = b.object("Second");
    // The odd count shows at once if a path reads this probe in place of Manager's, which starts
    // at 0.
    second.addComponent<Probe>().count = 100;

    probe.target = rt::Ref<rt::SceneObject>(panel);
    probe.title = rt::Ref<rt::Text>(title.getComponent<rt::Text>());
    // Scripts pick these by position, so the order matters: `items.2` has to remain Inner.
    probe.items = {rt::Ref<rt::SceneObject>(panel), rt::Ref<rt::SceneObject>(title),
                   rt::Ref<rt::SceneObject>(inner)};
}

// Has neither a probe nor a button, so scripts can meet a scene where what they name is missing.
inline void buildOther(rt::SceneBuilder& b) {
    b.object("Elsewhere");
}

// A world with the fixture scenes ("Fixture" first, "Other" second) and their classes.
struct FixtureWorld {
    // The order of the scenes matters, as a `start` without a name takes the first. They are only
    // registered here; nothing is loaded yet.
    FixtureWorld() {
        world.scenes().add("Fixture", buildFixture);
        world.scenes().add("Other", buildOther);
        world.classes().add<Probe>();
        world.classes().add<Gauge>();
        world.classes().add<rt::Text>();
        world.classes().add<rt::Button>();
        world.classes().add<rt::CanvasGroup>();
        world.classes().add<rt::Image>();
        // Registered beside Image so that `has` can ask for the base class by name.
        world.classes().add<rt::Graphic>();
    }
    // The fixture scene on screen, its first frame played.
    void start() {
        world.scenes().load("Fixture");
        // Without this frame the scene would be requested but not yet played. Afterwards the clock
        // stands at frame 1 and the probe's routine has begun to wait.
        world.tick(rt::Driver::kFrameSeconds);
    }
    // Call it only while the Fixture scene is loaded, because Other has no Manager and both
    // lookups are used unchecked.
    Probe& probe() { return *world.find("Manager")->getComponent<Probe>(); }

    rt::World world;
};

// What a script did: its parse errors (exit 2) or its failure lines and tally.
struct Played {
    std::vector<std::string> errors;
    std::vector<std::string> failures;
    int passed = 0, failed = 0;
    int exitCode = 0;
    std::string output;
};

// Parses the whole text, then plays it with a driver and session of its own, so tallies do not
// carry over between calls. A null `presenter` makes the run headless.
inline Played play(rt::World& world, std::string_view text, rt::Presenter* presenter = nullptr,
                   const rt::scenario::CommandSet& commands = rt::scenario::CommandSet::standard()) {
    Played p;
    rt::scenario::ParseResult parsed = rt::scenario::parseScript("test.scenario", text, commands, world);
    p.errors = parsed.errors;
    // One parse error is enough to keep the whole script from being played: the tally stays at
    // zero and the output stays empty.
    if (!p.errors.empty()) {
        p.exitCode = 2;
        return p;
    }
    rt::Driver driver(world, presenter);
    std::ostringstream out;
    // The session writes its failure lines to `out` while it runs, so the summary must be added
    // after `runScript` to come last.
    rt::scenario::Session session(world, driver, presenter, &out);
    rt::scenario::runScript(parsed.script, session);
    out << rt::scenario::summary(session) << "\n";
    p.failures = session.failures();
    p.passed = session.passed();
    p.failed = session.failed();
    p.exitCode = rt::scenario::exitCode(session);
    p.output = out.str();
    return p;
}

}  // namespace fixture
