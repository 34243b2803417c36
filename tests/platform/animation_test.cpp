// Animation clips: sampling on scaled time, looping, speed, and events that call named methods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Hears animation events by name and records them with the game time they arrived at.
class EventEar : public rt::Component {
    RT_CLASS(EventEar)
public:
    // Clip events find methods by the names given here, not by their C++ names, and the argument
    // type counts too: "Count" can only be called with a number.
    static void describe(rt::Describer<EventEar>& d) {
        d.base<rt::Component>()
            .method("Hit", &EventEar::hit)
            .method("Count", &EventEar::count)
            .method("StopIt", &EventEar::stopIt);
    }
    void hit() { heard.push_back("Hit@" + std::to_string(world().clock().time())); }
    void count(int n) { heard.push_back("Count " + std::to_string(n)); }
    void stopIt() {
        heard.push_back("StopIt");
        // Stops playback from inside one of its own events. The Animation must be on the same
        // object, as the result is used without a check.
        getComponent<rt::Animation>()->stop();
    }
    std::vector<std::string> heard;
};

// A second listener on the same object: events reach every component that has the method.
class OtherEar : public rt::Component {
    RT_CLASS(OtherEar)
public:
    static void describe(rt::Describer<OtherEar>& d) {
        d.base<rt::Component>().method("Hit", &OtherEar::hit);
    }
    void hit() { ++hits; }
    int hits = 0;
};

// Teaches its animation new clips when an event asks, as a character that unlocks moves would.
class Learner : public rt::Component {
    RT_CLASS(Learner)
public:
    static void describe(rt::Describer<Learner>& d) {
        d.base<rt::Component>().method("Learn", &Learner::learn);
    }
    // Defined further down because it calls slide(), which is declared after this class.
    void learn();
};

// Makes a clip that moves x evenly from 0 to 10 over its length, so the position tells the time: x
// 2.5 in a clip of 1 s means 0.25 s. Events are added by the caller before the clip goes to
// addClip.
rt::AnimationClip slide(std::string name, float length, bool loop, std::string path = "") {
    rt::AnimationClip clip{.name = std::move(name), .length = length, .loop = loop};
    clip.tracks.push_back({.path = std::move(path), .position = {{0, {0, 0, 0}}, {length, {10, 0, 0}}}});
    return clip;
}

void Learner::learn() {
    // Runs while Lesson's event is being handled. Adding this many clips would move the stored
    // ones if their container grows by reallocating, so playback must not rely on an old
    // reference.
    for (int i = 0; i < 16; ++i)
        getComponent<rt::Animation>()->addClip(slide("Move " + std::to_string(i), 1, false));
}

class AnimationTest : public ::testing::Test {
protected:
    // Rounds to whole frames, so run(1.25) is 75 ticks and run(0.25) is 15.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.tick(kFrame);
    }
    // Must stay first: object and anim are references set up from it, in the order of declaration.
    rt::World world;
    rt::SceneObject& object = world.createObject("Actor");
    rt::Animation& anim = object.addComponent<rt::Animation>();
};

TEST_F(AnimationTest, SamplesPositionRotationAndScaleBetweenKeys) {
    rt::SceneObject& door = world.createObject("Door", &object);
    rt::AnimationClip clip{.name = "Open", .length = 1};
    clip.tracks.push_back({.path = "Door",
                           .position = {{0, {0, 0, 0}}, {1, {0, 2, 0}}},
                           .rotation = {{0, rt::Quat::identity()}, {1, rt::Quat::euler(0, 90, 0)}},
                           .scale = {{0, {1, 1, 1}}, {1, {3, 3, 3}}}});
    anim.addClip(clip);
    anim.play("Open");
    // Half the length gives the middle of each pair of keys: height 1 of 2, 45 of 90 degrees, and
    // scale 2 between 1 and 3.
    run(0.5);
    EXPECT_NEAR(door.localPosition().y, 1.0f, 1e-3);
    EXPECT_NEAR(door.transform().localEulerAngles().y, 45.0f, 0.1f);
    EXPECT_NEAR(door.localScale().x, 2.0f, 1e-3);
    EXPECT_TRUE(anim.isPlaying());
    // Goes past the end to 1.1 s, so the last key must hold and playback must stop by itself.
    run(0.6);
    EXPECT_FLOAT_EQ(door.localPosition().y, 2.0f) << "a clip that does not loop ends on its last key";
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(object.localPosition(), rt::Vec3::zero()) << "only the tracked child moves";
}

TEST_F(AnimationTest, PositionKeysMoveAUiObjectFromItsAnchors) {
    rt::SceneObject& dialog = world.createObject("Dialog", &object);
    auto& rect = dialog.addComponent<rt::RectTransform>();
    rect.place({0.5f, 0.5f}, {0, -700}, {600, 400});
    anim.addClip({.name = "Down",
                  .length = 1,
                  .tracks = {{.path = "Dialog", .position = {{0, {0, -700, 0}}, {1, {0, 0, 0}}}}}});
    anim.play("Down");
    run(0.5);
    // Halfway between -700 and 0.
    EXPECT_NEAR(rect.anchoredPosition.y, -350.0f, 1e-2);
    EXPECT_EQ(dialog.localPosition(), rt::Vec3::zero())
        << "the rectangle places a UI object, not its transform";
    run(0.6);
    EXPECT_EQ(rect.anchoredPosition, (rt::Vec2{0, 0}));
    // At the middle of a 1280 by 720 screen, 600 by 400 leaves 340 at each side and 160 above and
    // below.
    EXPECT_EQ(world.ui().screenRect(dialog), (rt::Rect{340, 160, 600, 400}));
}

TEST_F(AnimationTest, ALoopingClipWrapsAndTheSpeedScalesItsTimeline) {
    anim.addClip(slide("Loop", 1, true));
    anim.play("Loop");
    run(1.25);
    // 1.25 s in a loop of 1 s is 0.25 s into the second round, so x is 2.5.
    EXPECT_NEAR(object.localPosition().x, 2.5f, 1e-2);
    EXPECT_TRUE(anim.isPlaying());

    ASSERT_TRUE(anim.setSpeed("Loop", 2));
    EXPECT_FLOAT_EQ(anim.state("Loop").speed, 2);
    run(0.25);
    // Speed 2 turns 0.25 s into 0.5 s of the clip, going on from 0.25.
    EXPECT_NEAR(anim.state("Loop").time, 0.75f, 1e-2);
    // state() gives access to the live state, so writing here has the same effect as setSpeed.
    anim.state("Loop").speed = 0;
    run(1);
    EXPECT_NEAR(anim.state("Loop").time, 0.75f, 1e-2) << "speed 0 holds the clip";
    // An unknown clip makes setSpeed return false, while state() has nothing to refer to and
    // throws.
    EXPECT_FALSE(anim.setSpeed("Missing", 1));
    EXPECT_THROW(anim.state("Missing"), rt::CheckFailure);
}

TEST_F(AnimationTest, RunsOnScaledGameTime) {
    anim.addClip(slide("Slide", 4, false));
    anim.play("Slide");
    // Set after play, so the scale also applies to a clip that is already running.
    world.clock().setTimeScale(0);
    run(1);
    EXPECT_FLOAT_EQ(anim.state("Slide").time, 0);
    world.clock().setTimeScale(0.5f);
    run(1);
    // The stopped second added nothing, and one second at half scale adds 0.5.
    EXPECT_NEAR(anim.state("Slide").time, 0.5f, 1e-3);
}

TEST_F(AnimationTest, PlayStartsTheDefaultClipOnceAndAnotherClipStopsIt) {
    anim.addClip(slide("First", 1, false));
    anim.addClip(slide("Second", 1, false));
    anim.play();
    EXPECT_TRUE(anim.isPlaying("First")) << "the first clip when no default is named";
    run(0.5);
    anim.play();
    EXPECT_NEAR(anim.state("First").time, 0.5f, 1e-3) << "playing an already playing clip goes on";

    // From here play() without a name means this clip; First is still running, so this also shows
    // that starting another stops it.
    anim.defaultClip = "Second";
    anim.play();
    EXPECT_TRUE(anim.isPlaying("Second"));
    EXPECT_FALSE(anim.isPlaying("First"));
    EXPECT_FLOAT_EQ(anim.state("Second").time, 0);

    // A wrong name is logged and leaves the current clip playing.
    anim.play("Nowhere");
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "Animation: no clip \"Nowhere\" on \"Actor\""));
    EXPECT_TRUE(anim.isPlaying("Second"));
}

TEST_F(AnimationTest, EventsCallNamedMethodsOnTheObjectsComponentsAtTheirTimes) {
    auto& ear = object.addComponent<EventEar>();
    auto& other = object.addComponent<OtherEar>();
    rt::AnimationClip clip = slide("Beat", 1, true);
    // Only the first two can be called. "Missing" belongs to no component, and the last "Count"
    // has no number to pass although the method needs one.
    clip.events = {{0, "Hit", {}}, {0.5f, "Count", 7}, {0.5f, "Missing", {}}, {0.5f, "Count", {}}};
    anim.addClip(clip);
    // Found as the clip is added: what no component can take is reported then, and left out.
    EXPECT_TRUE(world.log().contains(
        rt::LogLevel::Error, "no component on \"Actor\" has a method \"Missing\" that takes no argument"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "a method \"Count\" that takes no argument"));
    // Emptied so that the check at the end sees only what playing logs, not the reports from
    // addClip.
    world.log().clear();
    anim.play("Beat");
    // 126 frames cover two full rounds and the start of a third, which gives three Hits and two
    // Counts.
    run(2.1);
    std::vector<std::string> expected{"Hit@0.016667", "Count 7", "Hit@1.016667", "Count 7", "Hit@2.016667"};
    ASSERT_EQ(ear.heard.size(), expected.size());
    EXPECT_EQ(ear.heard[1], "Count 7");
    EXPECT_EQ(ear.heard[3], "Count 7");
    // Only the name is compared for these, so the exact frame of each wrap does not matter.
    for (size_t i : {0u, 2u, 4u}) EXPECT_EQ(ear.heard[i].substr(0, 4), "Hit@") << ear.heard[i];
    // Both listeners have a "Hit", and one event calls them both.
    EXPECT_EQ(other.hits, 3);
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, "Missing")) << "nothing more as it plays";
    EXPECT_TRUE(anim.isPlaying()) << "an unknown name changes nothing else";
}

TEST_F(AnimationTest, AnEventThatAddsClipsLeavesTheRestOfTheFrameIntact) {
    object.addComponent<Learner>();
    rt::AnimationClip clip = slide("Lesson", 1, false);
    // The two events share a time. "Missing" is there to be reported, and the report must name
    // this clip.
    clip.events = {{0.1f, "Learn", {}}, {0.1f, "Missing", {}}};
    anim.addClip(clip);
    anim.play("Lesson");
    run(0.2);
    // The last clip of the sixteen, so the handler ran to its end.
    EXPECT_TRUE(anim.hasClip("Move 15"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "for the event of clip \"Lesson\""));
    EXPECT_TRUE(anim.isPlaying("Lesson"));
}

TEST_F(AnimationTest, AnEventThatStopsPlaybackSilencesTheRestOfTheFrame) {
    auto& ear = object.addComponent<EventEar>();
    rt::AnimationClip clip = slide("Short", 1, false);
    // The first two fall in the same frame and run in list order, so the stop must also silence
    // the Hit right after it. The last would come up later if playback went on.
    clip.events = {{0.1f, "StopIt", {}}, {0.1f, "Hit", {}}, {0.9f, "Hit", {}}};
    anim.addClip(clip);
    anim.play("Short");
    // Longer than the clip, so a Hit that was only delayed would be heard too.
    run(1.5);
    EXPECT_EQ(ear.heard, std::vector<std::string>{"StopIt"});
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, AnEventAtTheEndOfAClipFiresAsItFinishes) {
    auto& ear = object.addComponent<EventEar>();
    rt::AnimationClip clip = slide("Once", 0.5f, false);
    // Placed exactly at the clip's length: the frame that ends playback must still call it.
    clip.events = {{0.5f, "Count", 1}};
    anim.addClip(clip);
    anim.play("Once");
    run(1);
    // The run goes on for half a second after the end, so this also shows that it is not called
    // again.
    EXPECT_EQ(ear.heard, std::vector<std::string>{"Count 1"});
}

TEST_F(AnimationTest, ADisabledAnimationHoldsItsPoseAndAMissingChildIsReported) {
    anim.addClip(slide("Child", 1, false, "NoSuchChild"));
    anim.play("Child");
    // A track whose child cannot be found is logged by name, and the test goes on to play another
    // clip on the same animation.
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "animates \"NoSuchChild\""));
    anim.addClip(slide("Self", 1, false));
    anim.play("Self");
    run(0.25);
    anim.setEnabled(false);
    // About 2.5, a quarter of the way.
    float x = object.localPosition().x;
    run(0.5);
    EXPECT_FLOAT_EQ(object.localPosition().x, x);
    anim.setEnabled(true);
    run(0.25);
    // Two quarters of a second while enabled make x 5. Had the 0.5 s in between counted, the clip
    // would have reached its end at 10.
    EXPECT_NEAR(object.localPosition().x, 5.0f, 1e-2);
}

}  // namespace
