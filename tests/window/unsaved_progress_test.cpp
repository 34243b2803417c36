// A store that cannot be written: the player at the window is told, once, that progress cannot be
// saved; a headless run only logs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/temp_folder.h"
#include "window_fixture.h"

namespace {

// The run's stderr, where the game's log goes.
std::string runGame(std::vector<std::string> args) {
    args.insert(args.begin(), "goldenhour");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    testing::internal::CaptureStderr();
    int code = app::runApp(static_cast<int>(argv.size()), argv.data(), out, err);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err.str();
    return log;
}

TEST(UnsavedProgress, ThePlayerIsToldOnceInTheWindowAndTheLogSaysWhy) {
    if (!windowtest::haveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    test_support::TempFolder data;
    {
        rt::Log log;
        auto prefs = rt::openSqlitePrefs(data / "prefs.db", log);
        ASSERT_NE(prefs, nullptr);
        prefs->setInt("PrivacyPanel", 1);
    }
    std::filesystem::create_directory(data / "prefs.db-wal");  // the log cannot be made: nothing saves

    std::string windowed = runGame({"--frames", "3", "--data-dir", data.path().string()});
    EXPECT_NE(windowed.find("[error] prefs: " + data / "prefs.db" + " cannot be written"), std::string::npos)
        << windowed;
    const std::string notice = "[info] Notice: Progress cannot be saved";
    const size_t first = windowed.find(notice);
    EXPECT_NE(first, std::string::npos) << windowed;
    EXPECT_EQ(windowed.find(notice, first + 1), std::string::npos) << "once";

    std::string headless = runGame({"--headless", "--frames", "3", "--data-dir", data.path().string()});
    EXPECT_NE(headless.find("cannot be written"), std::string::npos) << headless;
    EXPECT_EQ(headless.find(notice), std::string::npos) << "no notice without a window";
}

}  // namespace
