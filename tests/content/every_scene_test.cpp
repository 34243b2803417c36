// Every scene of the list, built and played for a few seconds as the game would: its listeners, animation
// events and names resolve as it is built, its delayed calls and routines as it runs, and every class it
// places is one a scenario script can name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/scene_object.h"
#include "progress/keys.h"
#include "support/game_world.h"

namespace {

constexpr double kPlaySeconds = 5;

std::string errorsOf(const rt::Log& log) {
    std::string out;
    for (const rt::LogLine& line : log.lines())
        if (line.level == rt::LogLevel::Error) out += "  " + line.text + "\n";
    return out;
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, BuildsAndPlaysWithEveryNameResolved) {
    test_support::GameWorld played;
    rt::World& world = played.world;
    world.prefs().setInt(game::key::kLevel, 1);  // the level scene opens the level chosen
    const std::string& scene = GetParam();
    played.open(scene);
    ASSERT_EQ(world.scenes().current(), scene);
    for (const auto& o : world.objects())
        for (const auto& c : o->components())
            EXPECT_NE(world.classes().find(c->classInfo().name()), nullptr)
                << c->classInfo().name() << " on \"" << o->path() << "\" is placed but not registered";
    played.driver.run(kPlaySeconds);
    EXPECT_EQ(errorsOf(world.log()), "") << "in \"" << scene << "\"";
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScene, ::testing::ValuesIn(test_support::sceneNames()), testName);

}  // namespace
