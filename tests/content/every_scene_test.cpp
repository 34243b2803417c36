// Every scene of the list, built and played for a few seconds as the game would: its listeners, animation
// events and names resolve as it is built, its delayed calls and routines as it runs, and every class it
// places is one a scenario script can name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "platform/scene_object.h"
#include "progress/keys.h"
#include "support/played_world.h"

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
    test_support::PlayedWorld game;
    rt::World& world = game.world;
    content::addScenes(world.scenes());
    content::registerClasses(world.classes());
    content::declareNames(world.names());
    world.prefs().setInt(game::key::kLevel, 1);
    const std::string& scene = GetParam();
    world.scenes().load(scene);
    game.driver.tick();
    ASSERT_EQ(world.scenes().current(), scene);
    for (const auto& o : world.objects())
        for (const auto& c : o->components())
            EXPECT_NE(world.classes().find(c->classInfo().name()), nullptr)
                << c->classInfo().name() << " on \"" << o->path() << "\" is placed but not registered";
    game.driver.run(kPlaySeconds);
    EXPECT_EQ(errorsOf(world.log()), "") << "in \"" << scene << "\"";
}

std::vector<std::string> sceneNames() {
    rt::World world;
    content::addScenes(world.scenes());
    std::vector<std::string> names;
    for (int i = 0; i < world.scenes().count(); ++i) names.push_back(world.scenes().nameAt(i));
    return names;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryScene, ::testing::ValuesIn(sceneNames()), testName);

}  // namespace
