/*
 * Follows dotted paths such as Probe.target.name through a running scene and checks the value,
 * component or problem at the end. Each path goes through two stages: parsing against the class
 * descriptions, which can already tell the kind of many values, and resolving against the live
 * world. What depends on the state of the scene, such as an empty reference or an index past the
 * end, comes back as a problem text in the result.
 */
#include "platform/scenario/path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scenario/words.h"
#include "scenario_fixture.h"

namespace {

using rt::scenario::Path;

// The fixture world is constructed before the constructor body starts its scene, and each test
// gets a fresh one, so tests may destroy objects or change fields freely.
class ScenarioPath : public ::testing::Test {
protected:
    ScenarioPath() { f.start(); }
    // Runs both stages at once. With the default end, a path that stops at a method calls it;
    // Path::End::Method asks for the method itself.
    rt::scenario::Resolved resolve(const std::string& text, Path::End end = Path::End::Value) {
        return rt::scenario::resolve(Path::parse(text, f.world.classes(), end), f.world);
    }
    fixture::FixtureWorld f;
};

TEST_F(ScenarioPath, FollowsFieldsReferencesListsVectorsAndObjects) {
    struct Case {
        const char* path;
        rt::Value expected;
    };
    // The rows step through each kind of link. Probe.items.2.Gauge.level takes entry 2 of the
    // list, then the Gauge on that object, then its level, 7. Gauge.active is false while
    // Gauge.activeSelf is true, so an object's own switch and its effective state are read
    // separately.
    for (const Case& c : {
             Case{"Probe.count", 0},
             Case{"Probe.speed", 2.5f},
             Case{"Probe.label", "probe"},
             Case{"Probe.offset", rt::Vec3{1, 2, 3}},
             Case{"Probe.offset.y", 2.0f},
             Case{"Probe.target.name", "Panel"},
             Case{"Probe.target.CanvasGroup.alpha", 1.0f},
             Case{"Probe.target.transform.localScale.x", 1.0f},
             Case{"Probe.Transform.position.y", 5.0f},
             Case{"Probe.title.text", "Hello"},
             Case{"Probe.title.name", "Title"},  // a component answers its object's members
             Case{"Probe.title.active", true},
             Case{"Probe.items.1.Text.text", "Hello"},
             Case{"Probe.items.2.active", false},
             Case{"Probe.items.2.Gauge.level", 7},
             Case{"Probe.scores.1", 20},
             Case{"Probe.empty", rt::Value()},
             Case{"Probe.position", rt::Vec3{4, 5, 6}},
             Case{"Probe.position.z", 6.0f},
             Case{"Probe.tag", "Untagged"},
             Case{"Probe.enabled", true},
             Case{"Probe.instance.count", 0},
             Case{"Probe.instance.name", "Manager"},
             Case{"Gauge.level", 7},  // only on an object that is switched off
             Case{"Gauge.active", false},
             Case{"Gauge.activeSelf", true},
             Case{"Text.text", "Hello"},
             Case{"Button.interactable", true},
         }) {
        rt::scenario::Resolved r = resolve(c.path);
        ASSERT_TRUE(r.ok) << c.path << ": " << r.problem;
        EXPECT_TRUE(r.value.matches(c.expected)) << c.path << " is " << r.value.describe();
    }
}

TEST_F(ScenarioPath, TheFirstComponentOfTheClassInSceneOrderAnswers) {
    // The two probes now hold different counts, 0 and 5, so the value shows which one answered.
    f.world.find("Second")->getComponent<fixture::Probe>()->count = 5;
    EXPECT_TRUE(resolve("Probe.count").value.matches(0));
    // The path is searched afresh on each resolve: with the first probe's object destroyed, the
    // second answers at once, with no frame in between.
    f.world.destroy(*f.world.find("Manager"));
    EXPECT_TRUE(resolve("Probe.count").value.matches(5));
}

TEST_F(ScenarioPath, AReferenceReadsAsTheObjectItPointsTo) {
    rt::scenario::Resolved r = resolve("Probe.target");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value.asObject(), f.world.find("Canvas/Panel"));
    // An object is described by its full path, a component by its class and the path of its
    // object.
    EXPECT_EQ(rt::scenario::describeValue(r.value), "the object \"Canvas/Panel\"");
    EXPECT_EQ(rt::scenario::describeValue(resolve("Probe.title").value), "Text on \"Canvas/Title\"");
}

TEST_F(ScenarioPath, WhatStandsInTheWayIsSaid) {
    struct Case {
        const char* path;
        const char* problem;
    };
    // Empties the reference that the second row goes through. The index rows sit just past the
    // end: three entries allow 0 to 2, two entries allow 0 and 1.
    f.probe().target.reset();
    for (const Case& c : {
             Case{"Probe.empty.name", "Probe.empty is none"},
             Case{"Probe.target.name", "Probe.target is none"},
             Case{"Probe.items.3.name", "Probe.items with 3 entries"},
             Case{"Probe.scores.2", "Probe.scores with 2 entries"},
             Case{"Probe.items.0.Gauge.level", "no Gauge on \"Canvas/Panel\""},
         }) {
        rt::scenario::Resolved r = resolve(c.path);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.problem, c.problem) << c.path;
    }
    // With this object gone no Gauge answers anywhere, so the problem names the scene instead of
    // one object.
    f.world.destroy(*f.world.find("Hidden"));
    f.world.tick(rt::Driver::kFrameSeconds);
    EXPECT_EQ(resolve("Gauge.level").problem, "no Gauge in the scene");
}

TEST_F(ScenarioPath, AMethodPathFindsItsComponent) {
    rt::scenario::Resolved r = resolve("Probe.instance.AddMany", Path::End::Method);
    ASSERT_TRUE(r.ok) << r.problem;
    // Going through Probe.instance leads to the same component that the fixture hands out.
    EXPECT_EQ(r.target, &f.probe());
    ASSERT_NE(r.method, nullptr);
    EXPECT_EQ(r.method->argument, rt::ValueKind::Int);
    Path p = Path::parse("Probe.AddMany", f.world.classes(), Path::End::Method);
    EXPECT_EQ(p.method()->name, "AddMany");
}

TEST_F(ScenarioPath, AMethodAtTheEndOfAValuePathIsCalledForItsResult) {
    // Reading this path has a side effect: Add runs, count goes from 0 to 1, and a method without
    // a result reads as none.
    rt::scenario::Resolved r = resolve("Probe.Add");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.value.isNone());
    EXPECT_EQ(f.probe().count, 1);
    // A failure inside the method does not escape from resolve; it becomes the problem text, with
    // ok false.
    r = resolve("Probe.Break");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, "Probe.Break failing: the probe broke");
}

TEST_F(ScenarioPath, KindsAreKnownBeforeTheRunWhereTheClassesTellThem) {
    // Only the class descriptions are consulted here, which lets a script's comparison be checked
    // for the right kind before it runs. An empty result means that the kind is known only once
    // the path is resolved.
    auto kind = [&](const char* text) {
        return Path::parse(text, f.world.classes(), Path::End::Value).kind();
    };
    EXPECT_EQ(kind("Probe.count"), rt::ValueKind::Int);
    EXPECT_EQ(kind("Probe.speed"), rt::ValueKind::Float);
    EXPECT_EQ(kind("Probe.target"), rt::ValueKind::Object);
    EXPECT_EQ(kind("Probe.target.active"), rt::ValueKind::Bool);
    EXPECT_EQ(kind("Probe.offset"), rt::ValueKind::Vec3);
    EXPECT_EQ(kind("Probe.offset.x"), rt::ValueKind::Float);
    EXPECT_EQ(kind("Probe.items.0.name"), rt::ValueKind::String);
    EXPECT_EQ(kind("Probe.scores.0"), std::nullopt);  // entries of a plain list are told by the run
    EXPECT_EQ(kind("Probe.Add"), std::nullopt);
}

}  // namespace
