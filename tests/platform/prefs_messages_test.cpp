// When the store cannot be opened or written, the log names the cause a player can act on, not only
// SQLite's symptom ("disk I/O error", "unable to open database file").
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cstdio>
#include <string>

#include "prefs_files.h"
#include "support/child_process.h"

namespace {

using namespace prefs_test;

TEST_F(SqlitePrefsTest, APathTooLongForTheSystemSaysSo) {
    fs::path folder = dir_.path();
    while (folder.string().size() < 600) folder /= std::string(50, 'a');
    fs::create_directories(folder);
    const std::string path = (folder / "prefs.db").string();
    EXPECT_EQ(rt::openSqlitePrefs(path, log_), nullptr);
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, "prefs: cannot open " + path + ": its path is " +
                                                       std::to_string(path.size()) +
                                                       " bytes long, too long for the system (at most 511)"))
        << (log_.lines().empty() ? "" : log_.lines().back().text);
}

// Fills the disk that holds `folder` to the last byte.
void fill(const fs::path& folder) {
    FILE* file = std::fopen((folder / "filler").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(1024, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::fclose(file);
}

// On a small disk of its own (a tmpfs in a mount namespace of the child's own): a new store cannot be
// made, and a store that is there is read and not written.
TEST_F(SqlitePrefsTest, AFullDiskSaysTheDiskIsFull) {
    const fs::path disk = dir_.path();
    const std::string line = test_support::inChildProcess([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            return "no disk of its own";
        {
            rt::Log log;
            rt::openSqlitePrefs((disk / "kept.db").string(), log)->setInt("k", 1);
        }
        fill(disk);
        rt::Log log;
        const bool none = rt::openSqlitePrefs((disk / "new.db").string(), log) == nullptr;
        auto kept = rt::openSqlitePrefs((disk / "kept.db").string(), log);
        std::string out = std::string(none ? "no new store" : "a new store") + "; " +
                          (kept && kept->readOnly() ? "kept read-only, k " + std::to_string(kept->getInt("k"))
                                                    : "kept not read-only");
        for (const rt::LogLine& l : log.lines()) out += "\n" + l.text;
        return out;
    });
    if (line == "no disk of its own") GTEST_SKIP() << "needs to mount a tmpfs of its own";
    EXPECT_EQ(line.substr(0, line.find('\n')), "no new store; kept read-only, k 1") << line;
    EXPECT_NE(line.find("prefs: cannot open " + (disk / "new.db").string() + ": the disk is full"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("prefs: " + (disk / "kept.db").string() + " cannot be written (the disk is full)"),
              std::string::npos)
        << line;
}

}  // namespace
