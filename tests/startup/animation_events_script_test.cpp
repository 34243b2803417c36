// The loading animation's events show and hide the progress bar by name.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/driver.h"
#include "platform/world.h"
#include "startup/animation_events_script.h"

namespace {

TEST(AnimationEventsScript, TheClipsEventsShowAndHideTheProgressBar) {
    rt::World world;
    rt::Driver driver(world);
    rt::SceneObject& bar = world.createObject("ProgressBar");
    // Starting hidden makes the first check meaningful: the bar can then only be up because the
    // event at 0.5 ran.
    bar.setActive(false);
    rt::SceneObject& screen = world.createObject("LoadingScreen");
    screen.addComponent<game::AnimationEventsScript>().progressBar = bar;
    auto& anim = screen.addComponent<rt::Animation>();
    anim.addClip({.name = "Intro",
                  .length = 2,
                  .events = {{0.5f, "showProgressBar", {}}, {1.5f, "hideProgressBar", {}}}});
    anim.play("Intro");

    driver.run(0.45);
    EXPECT_FALSE(bar.activeSelf());
    driver.run(0.1);
    EXPECT_TRUE(bar.activeSelf());
    driver.run(0.9);
    EXPECT_TRUE(bar.activeSelf());
    driver.run(0.1);
    EXPECT_FALSE(bar.activeSelf());
    for (const rt::LogLine& line : world.log().lines())
        EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
}

}  // namespace
