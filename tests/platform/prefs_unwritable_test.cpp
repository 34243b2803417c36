// A healthy store that cannot be written (a read-only file, another user's file, a "-wal" path that is
// a folder) is never taken for damage: its values are read, this run's writes last for the run, the
// log says so once, and the files stay exactly as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "prefs_files.h"
#include "support/child_process.h"

namespace {

using namespace prefs_test;

using test_support::othersCanReach;

// What a run made of the store, as one line that a child process can hand back.
std::string report(const std::string& path) {
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(path, log);
    if (!prefs) return "no store; " + (log.lines().empty() ? std::string() : log.lines().back().text);
    std::string line =
        "readOnly " + std::to_string(prefs->readOnly()) + ", k " + std::to_string(prefs->getInt("k"));
    prefs->setInt("k", 9);
    prefs->setString("new", "this run");
    line += ", then k " + std::to_string(prefs->getInt("k")) + " and \"" + prefs->getString("new") + "\"";
    prefs->sync();
    line += ", errors " + std::to_string(errorCount(log));
    line += log.contains(rt::LogLevel::Error, "cannot be written") ? ", said so" : ", said nothing";
    return line;
}

std::string reportAsAnotherUser(const std::string& path) {
    return test_support::asAnotherUser([&] { return report(path); });
}

const std::string kReadAndKept = "readOnly 1, k 1, then k 9 and \"this run\", errors 1, said so";

class UnwritableStore : public SqlitePrefsTest {
protected:
    void SetUp() override {
        SqlitePrefsTest::SetUp();
        makeStore(file());
        before_ = readFile(file());
    }
    // The file as it was, nothing moved aside, and a writable run later reads what was stored.
    void expectUntouched() {
        EXPECT_EQ(readFile(file()), before_) << "the store is not changed";
        EXPECT_TRUE(asideFiles().empty()) << "a healthy store is never moved aside";
    }
    void expectReadableLater() {
        rt::Log log;
        auto prefs = rt::openSqlitePrefs(file().string(), log);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->readOnly());
        EXPECT_EQ(prefs->getInt("k"), 1);
        EXPECT_FALSE(prefs->hasKey("new"));
    }
    std::string before_;
};

TEST_F(UnwritableStore, AWalPathThatIsAFolder) {
    fs::create_directory(file("prefs.db-wal"));
    EXPECT_EQ(report(file().string()), kReadAndKept);
    expectUntouched();
    EXPECT_TRUE(fs::is_directory(file("prefs.db-wal")));
    fs::remove(file("prefs.db-wal"));
    expectReadableLater();
}

// The file is then read through an SQLite URI: the folder's name must reach it unchanged.
TEST_F(UnwritableStore, AWalPathThatIsAFolderInAFolderWithAnOddName) {
    const fs::path odd = dir_.path() / "saves ?#%20&=;";
    fs::create_directory(odd);
    fs::copy_file(file(), odd / "prefs.db");
    fs::create_directory(odd / "prefs.db-wal");
    EXPECT_EQ(report((odd / "prefs.db").string()), kReadAndKept);
}

TEST_F(UnwritableStore, AFileThisUserMayNotWriteInAFolderItMayNot) {
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    if (!othersCanReach(dir_.path())) GTEST_SKIP() << "the temporary folder is not reachable by other users";
    if (geteuid() != 0) {
        fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir_.path(), fs::perms::owner_write, fs::perm_options::remove);
    }
    EXPECT_EQ(reportAsAnotherUser(file().string()), kReadAndKept);
    fs::permissions(dir_.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(file(), fs::perms::owner_write, fs::perm_options::add);
    expectUntouched();
    expectReadableLater();
}

TEST_F(UnwritableStore, AnotherUsersFileInAFolderThisUserMayWrite) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the folder to another user";
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    if (!othersCanReach(dir_.path())) GTEST_SKIP() << "the temporary folder is not reachable by other users";
    ASSERT_EQ(chown(dir_.path().c_str(), test_support::kNobody, test_support::kNobody), 0);
    EXPECT_EQ(reportAsAnotherUser(file().string()), kReadAndKept);
    expectUntouched();
    expectReadableLater();
}

TEST_F(UnwritableStore, AFileThisUserMayNotEvenReadIsLeftWhereItIs) {
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    if (!othersCanReach(dir_.path())) GTEST_SKIP() << "the temporary folder is not reachable by other users";
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    if (geteuid() != 0) fs::permissions(file(), fs::perms::none);
    const std::string line = reportAsAnotherUser(file().string());
    EXPECT_EQ(line.rfind("no store; prefs: cannot open " + file().string(), 0), 0u) << line;
    if (geteuid() != 0) fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    expectUntouched();
}

}  // namespace
