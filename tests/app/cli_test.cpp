/*
 * Runs the whole game in-process through app::runApp, with string streams in place of stdout and
 * stderr, and judges it by exit code, messages and what it leaves on disk. The codes are 0 for
 * success, 1 for a failed check of a script, 2 for a mistake in the command line or script, and 3
 * when the game cannot run here. Most tests build a temporary folder, run goldenhour() on it once
 * or more, then look at the store prefs.db: its absence shows that a refusal came before anything
 * was opened. Environment variables belong to the process, so tests change them through ScopedEnv,
 * which puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"
#include "platform/asset_location.h"
#include "platform/folder_lock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using TempDir = test_support::TempFolder;

// Sets (or, with nullopt, removes) an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv may no longer hold
        // after the setenv or unsetenv below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, not left empty, so later tests find the
    // environment as it was.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which is different from being set to an empty
    // text.
    std::optional<std::string> old_;
};

// What one run of the game gives back: its exit code and all it wrote to the two streams.
struct Outcome {
    int code;
    std::string out, err;
};

// Puts the program's name in front, as main would receive it, and only then collects the pointers:
// inserting into args afterwards could move the strings they point to. The arguments are taken by
// value, so the caller's list is left as it is.
Outcome goldenhour(std::vector<std::string> args) {
    args.insert(args.begin(), "goldenhour");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = app::runApp(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// next run reads it. It replaces an existing file but makes no folders; callers create those
// first.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(Cli, VersionAndHelp) {
    Outcome r = goldenhour({"--version"});
    EXPECT_EQ(r.code, 0);
    // GH_VERSION is a string literal joined to its neighbours by the preprocessor's rules, so this
    // line compiles only if the build defines it as one.
    EXPECT_EQ(r.out, "goldenhour " GH_VERSION "\n");
    r = goldenhour({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* option :
         {"--headless", "--script", "--data-dir", "--seed", "--scene", "--frames", "--record", "--version"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    for (const char* exit : {"Exit codes:", "  1  a check of the script failed", "  2  the command line",
                             "  3  the game cannot run here", "docs/scenarios.md"})
        EXPECT_NE(r.out.find(exit), std::string::npos) << exit;
}

// Each mistake is named plainly, and a usage error has its own exit code, not that of a failed check.
TEST(Cli, EveryNumberAndFolderOnTheCommandLineIsCheckedAndNamed) {
    TempDir dir;
    // This file has to exist: the row that records over it is refused because it is already there.
    writeFile(dir / "a.scenario", "expect int Score 0\n");
    struct Case {
        // The option at fault comes first in each row, since the check below takes the expected
        // start of the message from args[0].
        std::vector<std::string> args;
        std::string error;
    };
    // Most rows sit just past a limit or in a form that a lenient parser takes. 5184000 frames are
    // 24 * 3600 * 60, so 5184001 is one too many; 2147483648 is one more than the largest int;
    // "+5" and " 5" are texts that std::stoi would read as 5.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "99999999999999999999999"}, "not \"99999999999999999999999\""},
        {{"--seed", "12abc"}, "not \"12abc\""},
        {{"--seed", ""}, "--seed must be a whole number"},
        {{"--frames", "18446744073709551615"},
         "--frames must be a whole number from 0 to 5184000 (a day at 60 frames a second), not "
         "\"18446744073709551615\""},
        {{"--frames", "5184001"}, "not \"5184001\""},
        {{"--frames", "abc"}, "--frames must be a whole number from 0 to 5184000"},
        {{"--frames", "-1"}, "not \"-1\""},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
        {{"--frames", "10", "--script", dir / "a.scenario"}, "--frames does not go with --script"},
        {{"--levels", "0x10", "--autoplay"},
         "--levels must be a whole number from 1 to 2147483647, not \"0x10\""},
        {{"--levels", "+5", "--autoplay"}, "not \"+5\""},
        {{"--levels", " 5", "--autoplay"}, "not \" 5\""},
        {{"--levels", "0", "--autoplay"}, "not \"0\""},
        {{"--levels", "2147483648", "--autoplay"}, "not \"2147483648\""},
        {{"--levels", "5"}, "--levels goes with --autoplay"},
        {{"--autoplay", "--script", dir / "a.scenario"}, "--autoplay does not go with --script"},
        {{"--script", ""}, "--script needs a scenario file, not an empty text"},
        {{"--scene", ""}, "--scene needs a scene's name, not an empty text"},
        {{"--promo-folder", ""}, "--promo-folder needs a folder, not an empty text"},
        {{"--headless=yes"}, "--headless takes no value, not \"yes\""},
        {{"--autoplay=no"}, "--autoplay takes no value, not \"no\""},
        {{"--gles=1"}, "--gles takes no value, not \"1\""},
        {{"--record", dir / "a.scenario"},
         "--record writes a new file, and \"" + dir / "a.scenario" + "\" is already there"},
        {{"--record", dir / "new.scenario"}, "--record records a play at the window, not a headless run"},
        {{"--record", dir / "new.scenario", "--script", dir / "a.scenario"},
         "--record does not go with --script"},
        {{"--record", dir / "new.scenario", "--autoplay"}, "--record does not go with --autoplay"},
        {{"--record", dir / "new.scenario", "--promo-folder", dir.path().string()},
         "--record does not go with --promo-folder: downloads stay offline while a play is recorded"},
        {{"--record", ""}, "--record needs a new file to write the play to, not an empty text"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Added to all rows, so none of them gets as far as a window. The row with --record alone
        // depends on it: its message is about the headless run.
        args.insert(args.begin(), "--headless");
        std::string line;
        for (const std::string& a : args) line += " " + a;
        SCOPED_TRACE(line);
        // The message starts with the option it is about.
        const std::string option = c.args[0].substr(0, c.args[0].find('='));
        Outcome r = goldenhour(args);
        EXPECT_EQ(r.code, 2);
        // rfind with position 0 matches only at the start of the text. The option is args[0] cut
        // at its '=', so "--headless=yes" must give a message starting with "goldenhour:
        // --headless "; without an '=' find returns npos and the whole word is kept.
        EXPECT_EQ(r.err.rfind("goldenhour: " + option + " ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 300u) << "a short message, not a page of digits";
        EXPECT_EQ(r.out, "");
    }
    // One look after the loop covers all the rows that named this file.
    EXPECT_FALSE(fs::exists(dir / "new.scenario")) << "a refused recording makes no file";
    // The ends of the ranges are accepted.
    EXPECT_EQ(goldenhour({"--headless", "--frames", "0", "--seed", "18446744073709551615", "--data-dir",
                          dir / "data"})
                  .code,
              0);
    EXPECT_EQ(goldenhour({"--headless", "--frames", "1", "--seed", "0", "--data-dir", dir / "data"}).code, 0);
    // The largest --levels is only parsed, not run, since it would ask for over two thousand
    // million levels. A nullopt from parseOptions means that no exit code is settled and the game
    // may go on.
    app::Options o;
    std::ostringstream out, err;
    const char* argv[] = {"goldenhour", "--headless", "--autoplay", "--levels", "2147483647"};
    EXPECT_EQ(app::parseOptions(5, argv, o, out, err), std::nullopt) << err.str();
    EXPECT_EQ(o.levels, 2147483647);
}

TEST(Cli, AMistakeOnTheCommandLineExitsTwo) {
    TempDir dir;
    // The first three rows leave out --headless, so the mistake has to be found before a window
    // comes into it. The last one ends where the value of --frames should be.
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"},
                                          {"--frames", "-1"},
                                          {"--seed", "x"},
                                          {"--headless", "--frames"}}) {
        Outcome r = goldenhour(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_FALSE(r.err.empty()) << args[0];
    }
    // The form of this command line is right and only the name is unknown, yet it counts as a
    // usage error. The text is matched up to the first scene of the list, so more scenes may
    // follow it.
    Outcome r = goldenhour({"--headless", "--data-dir", dir / "data", "--scene", "Nowhere"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("there is no scene \"Nowhere\"; the scenes are \"Startup\""), std::string::npos)
        << r.err;
}

TEST(Cli, TheScreensSizeAndSafeAreaAreReadAndCheckedBeforeAnythingRuns) {
    // Calls parseOptions directly, so nothing starts and the filled Options can be inspected. The
    // err it is given is overwritten by each call, so it has to be looked at before the next one.
    auto parse = [](std::vector<std::string> args, app::Options& o, std::string& err) {
        args.insert(args.begin(), "goldenhour");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::ostringstream out, errors;
        std::optional<int> code =
            app::parseOptions(static_cast<int>(argv.size()), argv.data(), o, out, errors);
        err = errors.str();
        return code;
    };
    app::Options o;
    std::string err;
    // 40 stands only in fourth place, which makes that the bottom edge; the two values of 96 are
    // the left and right edges.
    EXPECT_EQ(parse({"--size", "2340x1080", "--safe-area", "96,0,96,40"}, o, err), std::nullopt) << err;
    EXPECT_EQ(o.width, 2340);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.safeLeft, 96);
    EXPECT_EQ(o.safeRight, 96);
    EXPECT_EQ(o.safeBottom, 40);
    // A fresh Options, because the one above already holds the values of the first call.
    app::Options defaults;
    EXPECT_EQ(parse({}, defaults, err), std::nullopt);
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    // Bad sizes and areas: too few or too many parts, zero, too large, signs, blanks and a
    // trailing comma. 4294968016 is 2^32 + 720, so a height cut down to 32 bits would pass as an
    // ordinary 720.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--size", "1280"},
                                         {"--size", "0x720"},
                                         {"--size", "20000x720"},
                                         {"--size", "1280x720x2"},
                                         {"--size", "wide"},
                                         {"--size", "+1280x720"},
                                         {"--size", " 1280x720"},
                                         {"--size", "1280x4294968016"},
                                         {"--safe-area", "1,2,3,4,"},
                                         {"--safe-area", "1,2,3"},
                                         {"--safe-area", "-1,0,0,0"}}) {
        // New for each row, so nothing read from one bad text is carried into the next.
        app::Options o2;
        EXPECT_EQ(parse(bad, o2, err), 2) << bad[1];
        EXPECT_FALSE(err.empty()) << bad[1];
    }
}

TEST(Cli, ADataFolderThatCannotBeMadeIsNamedAndExitsThree) {
    TempDir dir;
    // A plain file, used in two ways: first as a parent, so that the folder below it cannot be
    // created, then as the data folder itself.
    writeFile(dir / "file", "not a folder");
    std::string folder = dir / "file/data";
    Outcome r = goldenhour({"--headless", "--frames", "1", "--data-dir", folder});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("cannot create the data folder \"" + folder + "\""), std::string::npos) << r.err;

    r = goldenhour({"--headless", "--frames", "1", "--data-dir", dir / "file"});
    EXPECT_EQ(r.code, 3);
    // Only the quoted path is looked for here, so the wording of this second message is left open.
    EXPECT_NE(r.err.find("\"" + dir / "file" + "\""), std::string::npos) << r.err;
}

TEST(Cli, ADataFolderThatCannotBeWrittenIsNamedAndExitsThree) {
    // /proc is a folder that takes no new file, whoever asks (root included).
    Outcome r = goldenhour({"--headless", "--frames", "1", "--data-dir", "/proc"});
    // The code is 3, not 2: the command line is well formed and it is the folder that will not do.
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("cannot write in the data folder \"/proc\""), std::string::npos) << r.err;
}

// A second copy on the same data folder would play from what it read at its start and write over the
// first copy's progress.
TEST(Cli, ASecondCopyOnTheSameDataFolderSaysSoAndExitsThree) {
    TempDir dir;
    // Made by the test, because the lock is taken in it before the game has run.
    fs::create_directories(dir / "data");
    writeFile(dir / "a.scenario", "set int TotalEarning 300\nexpect int TotalEarning 300\n");
    {
        // Stands for the first copy until the end of the block. Both locks are then taken within
        // one process, so the lock has to hold there too and not only between processes.
        rt::FolderLock firstCopy(dir / "data");
        ASSERT_EQ(firstCopy.state(), rt::FolderLock::State::Held);
        Outcome r = goldenhour({"--headless", "--script", dir / "a.scenario", "--data-dir", dir / "data"});
        EXPECT_EQ(r.code, 3);
        EXPECT_EQ(r.err, "goldenhour: Golden Hour is already running with this data folder (\"" +
                             dir / "data" + "\")\n");
        // The store would be created by opening it, so its absence shows that the lock is tried
        // first.
        EXPECT_FALSE(fs::exists(dir / "data/prefs.db")) << "the second copy opens nothing";
    }
    // The same arguments succeed once firstCopy is gone, so the refusal left nothing behind that
    // blocks a later run.
    Outcome r = goldenhour({"--headless", "--script", dir / "a.scenario", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(rt::FolderLock(dir / "data").state(), rt::FolderLock::State::Held) << "the run let it go";
}

// A data folder that cannot be written, with saved progress in it, plays from that progress; without
// any, there is nothing to play from and nowhere to keep it.
TEST(Cli, AReadOnlyDataFolderWithSavedProgressPlaysReadOnly) {
    TempDir dir;
    fs::create_directories(dir / "data");
    {
        // Fills the store through the same code as the game. The block ends before the permissions
        // change, so this log and store are out of the way by then.
        rt::Log log;
        auto prefs = rt::openSqlitePrefs(dir / "data/prefs.db", log);
        ASSERT_NE(prefs, nullptr);
        prefs->setInt("TotalEarning", 570);
    }
    // The first check proves that the saved 570 is read, the last that a change holds during the
    // run even though the folder takes no writes.
    writeFile(dir / "read.scenario",
              "expect int TotalEarning 570\nset int TotalEarning 870\nexpect int TotalEarning 870\n");
    fs::create_directories(dir / "empty");
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // The empty name stands for the temporary folder itself, so the parent becomes read-only along
    // with the two folders in it.
    for (const char* folder : {"", "data", "empty"}) fs::permissions(dir.path() / folder, readOnly);
    if (!test_support::othersCanReach(dir.path())) GTEST_SKIP() << "the temporary folder is not reachable";
    // Permission bits do not hold root back, so the runs are made as another user. What comes back
    // is a single text, so both exit codes and outputs are joined into one string, and the checks
    // are made out here.
    const std::string line = test_support::asAnotherUser([&] {
        Outcome r = goldenhour({"--headless", "--script", dir / "read.scenario", "--data-dir", dir / "data"});
        Outcome none = goldenhour({"--headless", "--frames", "1", "--data-dir", dir / "empty"});
        return std::to_string(r.code) + " " + r.out + std::to_string(none.code) + " " + none.err;
    });
    // Write permission has to return before the store is opened again below.
    for (const char* folder : {"", "data", "empty"})
        fs::permissions(dir.path() / folder, fs::perms::owner_all);
    // Read it in two parts: code 0 with the output of the run on saved progress, then code 3 with
    // the error of the run on the empty folder.
    EXPECT_EQ(line, "0 2 passed, 0 failed\n3 goldenhour: cannot write in the data folder \"" + dir / "empty" +
                        "\": Permission denied\n");
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(dir / "data/prefs.db", log);
    ASSERT_NE(prefs, nullptr);
    // 570 and not 870: the script's change lived in memory only.
    EXPECT_EQ(prefs->getInt("TotalEarning"), 570) << "the store is as it was";
}

// A store that is a link to nothing (a drive not mounted yet) is left as it is; the run plays from memory.
TEST(Cli, AStoreThatLinksToNothingIsLeftAloneAndTheGamePlays) {
    TempDir dir;
    fs::create_directories(dir / "data");
    // The folder "drive" is never made, so the link points at nothing.
    fs::create_symlink(dir / "drive/prefs.db", dir / "data/prefs.db");
    writeFile(dir / "a.scenario", "set int TotalEarning 300\nexpect int TotalEarning 300\n");
    Outcome r = goldenhour({"--headless", "--script", dir / "a.scenario", "--data-dir", dir / "data"});
    // The script sets a value and expects it back, so code 0 means the game kept it for the run
    // without a store on disk.
    EXPECT_EQ(r.code, 0) << r.err;
    // read_symlink throws if the path is no longer a link, so a store written in its place would
    // fail here as well.
    EXPECT_EQ(fs::read_symlink(dir / "data/prefs.db"), dir / "drive/prefs.db");
    EXPECT_FALSE(fs::exists(dir / "drive"));
}

// Without its level table or the menus' data the game would play on with an ambulance that does not
// move, every level timing out.
TEST(Cli, AMissingOrBrokenFileTheGameNeedsIsNamedAndExitsThree) {
    TempDir dir;
    // Looked up before the loop points GOLDENHOUR_ASSETS elsewhere; these are the real assets that
    // the copies are made from.
    const fs::path assets = rt::findAssetDir(rt::buildAssetSearch());
    struct Case {
        const char* name;
        const char* file;      // in the copy of the assets
        const char* contents;  // written over it; none: the whole copy is not there
        // A fragment of the message. For most rows it starts at the file's path within the assets,
        // because the folder in front of it changes with the case.
        std::string error;
    };
    // The rows differ in how far reading gets: no file, text that does not parse, and "{}", which
    // parses but lists no ambulances, of which at least 2 are needed.
    const Case cases[] = {
        {"nowhere", nullptr, nullptr, "Levels: " + dir / "nowhere/levels/levels.json" + ": cannot be read"},
        {"vehicles", "menus/vehicles.json", "{\"vehicles\": [", "menus/vehicles.json: not a JSON object"},
        {"no vehicles", "menus/vehicles.json", "{}",
         "menus/vehicles.json: vehicles lists fewer than 2 ambulances"},
        {"levels", "levels/levels.json", "[", "levels/levels.json"},
        {"menus", "menus/menus.json", "", "menus/menus.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path copy = dir.path() / c.name;
        if (c.file) {
            fs::create_directories(copy);
            // The two folders are copied whole and one file is then overwritten, so within them
            // the broken file is the only difference from the real assets.
            for (const char* folder : {"levels", "menus"})
                fs::copy(assets / folder, copy / folder, fs::copy_options::recursive);
            writeFile(copy / c.file, c.contents);
        }
        // Lives for one round of the loop, so the variable is put back before the next case sets
        // its own.
        ScopedEnv variable("GOLDENHOUR_ASSETS", copy.string());
        // All cases share this data folder, so a store made by one of them would also fail the
        // check of those after it.
        Outcome r = goldenhour({"--headless", "--frames", "1", "--data-dir", dir / "data"});
        EXPECT_EQ(r.code, 3);
        EXPECT_EQ(r.err.rfind("goldenhour: cannot play without the game's own files (reinstall it): ", 0), 0u)
            << r.err;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one message: " << r.err;
        EXPECT_FALSE(fs::exists(dir / "data/prefs.db")) << "nothing is opened";
    }
}

TEST(Cli, TheDataFolderDefaultsToTheXdgFolderThenHome) {
    TempDir dir;
    {
        // The folder "xdg" does not exist yet, so the run has to create the whole path down to the
        // store.
        ScopedEnv xdg("XDG_DATA_HOME", dir / "xdg");
        EXPECT_EQ(goldenhour({"--headless", "--frames", "1"}).code, 0);
        EXPECT_TRUE(fs::exists(dir / "xdg/goldenhour/prefs.db"));
    }
    {
        // Has to be removed for HOME to be reached at all, since the XDG folder comes first.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", dir / "home");
        EXPECT_EQ(goldenhour({"--headless", "--frames", "1"}).code, 0);
        EXPECT_TRUE(fs::exists(dir / "home/.local/share/goldenhour/prefs.db"));
    }
    {
        // With neither variable there is no place to fall back on, and the message must point to
        // --data-dir as the way out.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", std::nullopt);
        Outcome r = goldenhour({"--headless", "--frames", "1"});
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    }
}

// The settings files of the data folder are read before the front end can switch the log's echo on;
// their errors still reach stderr.
TEST(Cli, ErrorsInTheDataFolderFilesReachStderr) {
    TempDir dir;
    fs::create_directories(dir / "data");
    // 4294967298 is 2^32 + 2. Cut down to 32 bits it would be 2, which lies within 0 to 10 and
    // would pass unnoticed.
    writeFile(dir / "data/ad_sandbox.json",
              R"({"MainAdNetwork": {"rewarded": {"rewardEvents": 4294967298}}})");
    writeFile(dir / "data/remote_settings.json", "{\"AdsStatus\": fal");
    // The log writes to the real stderr of the process, not to the stream handed to runApp, so
    // r.err would not show these lines.
    testing::internal::CaptureStderr();
    Outcome r = goldenhour({"--headless", "--frames", "1", "--data-dir", dir / "data"});
    std::string printed = testing::internal::GetCapturedStderr();
    // Both files are bad and the run still succeeds: such errors are reported but do not stop the
    // game.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(printed.find("[error] Remote settings " + dir / "data/remote_settings.json" +
                           " are not a JSON object"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("[error] Ad sandbox settings " + dir / "data/ad_sandbox.json" +
                           ": MainAdNetwork.rewarded.rewardEvents must be a whole number from 0 to 10"),
              std::string::npos)
        << printed;
}

TEST(Cli, AScriptPlaysAndWhatItStoresLasts) {
    TempDir dir;
    // Three commands but one expect, hence "1 passed" below: a set is not counted as a check.
    writeFile(dir / "store.scenario", "set int Score 5\nset string Name \"Ann\"\nexpect int Score 5\n");
    Outcome r = goldenhour({"--headless", "--script", dir / "store.scenario", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "1 passed, 0 failed\n");

    // A second run on the same data folder with no set in its script, so the values can only come
    // from the store.
    writeFile(dir / "check.scenario", "expect int Score 5\nexpect int Score 6\nexpect string Name \"Ann\"\n");
    r = goldenhour({"--headless", "--script", dir / "check.scenario", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 1);
    // The middle line fails and the last one is still checked, which gives 2 passed and 1 failed.
    // The report goes to the output stream and names the script's line.
    EXPECT_EQ(r.out, dir / "check.scenario" + ":2: expected int Score 6, found 5\n2 passed, 1 failed\n");
}

TEST(Cli, ABadScriptExitsTwoBeforeAnythingIsStored) {
    TempDir dir;
    writeFile(dir / "bad.scenario", "set int Score 5\nstart\nexpct int Score 5\nrun soon\n");
    Outcome r = goldenhour({"--headless", "--script", dir / "bad.scenario", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(dir / "bad.scenario" + ":3: unknown command \"expct\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir / "bad.scenario" + ":4: \"soon\" is not a number of seconds"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "data/prefs.db"));

    // This one parses, but without an expect it has nothing that could fail, and it is refused
    // like a mistake.
    writeFile(dir / "idle.scenario", "set int Score 5\nstart\nrun 1\n");
    r = goldenhour({"--headless", "--script", dir / "idle.scenario", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(dir / "idle.scenario" + " expects nothing"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "data/prefs.db"));

    for (std::string unreadable : {dir / "missing.scenario", dir / "data"}) {
        r = goldenhour({"--headless", "--script", unreadable, "--data-dir", dir / "data"});
        EXPECT_EQ(r.code, 2) << unreadable;
        EXPECT_NE(r.err.find("cannot read the script \"" + unreadable + "\""), std::string::npos) << r.err;
    }
}

TEST(Cli, AScreenshotInAHeadlessRunFailsNamingIt) {
    TempDir dir;
    writeFile(dir / "shot.scenario", "screenshot \"menu.png\"\n");
    Outcome r = goldenhour({"--headless", "--script", dir / "shot.scenario", "--data-dir", dir / "data"});
    // The screenshot counts as a check of the script: the file is not refused for expecting
    // nothing, and the failure gives code 1, not 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(":1: expected a screenshot written to \"menu.png\", found a headless run"),
              std::string::npos)
        << r.out;
}

TEST(Cli, AScriptStartsAtTheSceneOfTheCommandLine) {
    TempDir dir;
    writeFile(dir / "start.scenario", "start\nexpect scene \"Startup\"\n");
    Outcome r = goldenhour(
        {"--headless", "--scene", "Startup", "--script", dir / "start.scenario", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    // Two lines and two passes, so start is counted as well. That alone does not make a script
    // acceptable, as idle.scenario above shows.
    EXPECT_EQ(r.out, "2 passed, 0 failed\n");
}

TEST(Cli, WithoutAWindowTheMessageSuggestsHeadlessAndExitsThree) {
    TempDir dir;
    // With no display named and SDL set to its dummy driver, the test does not depend on whether
    // the machine has a screen.
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // --headless is left out on purpose, so the run has to try for a window and fail there.
    Outcome r = goldenhour({"--frames", "1", "--data-dir", dir / "data"});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("cannot open the window"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
