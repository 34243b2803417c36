// `goldenhour --autoplay`: from a fresh install through the consent, the menus, the first level's
// tutorial and the result screens, one line per level; the same seed plays the same campaign.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/temp_folder.h"

namespace {

// What one run leaves behind: its exit code and everything it wrote to the two streams.
struct Played {
    int code;
    std::string out, err;
};

// Runs the program inside the test process. argv points into the strings of args, so it is filled
// only after the last insert; a later change to args could leave the pointers dangling.
Played autoplay(const std::string& dataDir, std::vector<std::string> more) {
    std::vector<std::string> args{"goldenhour", "--headless", "--autoplay", "--data-dir", dataDir};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = app::runApp(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// getline drops the line ends, so a text that ends in a newline gives no empty last entry and the
// size is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Two folders, so that both seeded runs begin from a fresh install. In one shared folder the
// second run would go on from the first one's progress and could not print the same.
TEST(Autoplay, AFreshInstallPlaysThreeLevelsAndTheSameSeedPlaysThemTheSame) {
    test_support::TempFolder first, second;
    Played a = autoplay(first.path().string(), {"--levels", "3", "--seed", "7"});
    ASSERT_EQ(a.code, 0) << a.err;
    std::vector<std::string> results = lines(a.out);
    // Stops the test here if the count is wrong, since the loop below indexes the results by
    // level.
    ASSERT_EQ(results.size(), 3u) << a.out;
    for (int level = 1; level <= 3; ++level) {
        const std::string& line = results[level - 1];
        EXPECT_EQ(line.rfind("Level " + std::to_string(level) + ": LevelComplete, ", 0), 0u) << line;
        EXPECT_NE(line.find(" s left, "), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - 3), " xp") << line;
    }
    Played b = autoplay(second.path().string(), {"--levels", "3", "--seed", "7"});
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.out, a.out) << "one seed, one campaign, bit for bit";
    // The tutorial was tapped through and remembered, the levels unlocked, the cash paid.
    Played again = autoplay(first.path().string(), {"--levels", "1"});
    ASSERT_EQ(again.code, 0) << again.err;
    // Levels 1 to 3 were completed in this folder, so the next run must start at 4; rfind with
    // position 0 checks the start of the text only.
    EXPECT_EQ(again.out.rfind("Level 4: ", 0), 0u) << again.out;
}

// Seeds on which the traffic once wedged the ambulance in level 20 against road works in its lane.
class WholeCampaign : public ::testing::TestWithParam<int> {};

TEST_P(WholeCampaign, EveryLevelCompletesAndTheRunSaysSo) {
    test_support::TempFolder data;
    Played r = autoplay(data.path().string(), {"--seed", std::to_string(GetParam())});
    EXPECT_EQ(r.code, 0) << r.out;
    std::vector<std::string> results = lines(r.out);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), "The campaign is complete: all 20 levels.") << r.out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeCampaign, ::testing::Values(6, 7),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Seed" + std::to_string(i.param);
                         });

// Plays one level first, so the folder holds the state of a real install, then moves the progress
// to the end with a script rather than playing all 20 levels.
TEST(Autoplay, ACompletedCampaignSaysSoAndEnds) {
    test_support::TempFolder data;
    Played r = autoplay(data.path().string(), {"--levels", "1"});
    ASSERT_EQ(r.code, 0);
    // As the result screen leaves it after level 20.
    std::string script = data / "done.scenario";
    // 21 is one past the last level. The expect line is needed too: a script that expects nothing
    // is refused with exit code 2.
    std::ofstream(script) << "set int UnlockedLevel 21\nexpect int UnlockedLevel 21\n";
    std::vector<const char*> argv{"goldenhour",   "--headless", "--script",
                                  script.c_str(), "--data-dir", data.path().c_str()};
    std::ostringstream out, err;
    ASSERT_EQ(app::runApp(static_cast<int>(argv.size()), argv.data(), out, err), 0) << out.str() << err.str();
    Played done = autoplay(data.path().string(), {});
    EXPECT_EQ(done.code, 0);
    EXPECT_EQ(done.out, "The campaign is complete: all 20 levels.\n");
}

}  // namespace
