// What the store costs and when it reaches the disk: a write of an unchanged value costs no commit,
// the log is folded into the file at scene changes (and inside a scene only past its cap), and a log
// left by a killed game that cannot be replayed whole is named.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/world.h"
#include "prefs_files.h"

namespace {

using namespace prefs_test;

// The value of `key` in the store's main file alone, as if its log did not exist.
std::optional<int> inMainFile(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(SqlitePrefsTest, AWriteOfTheValueAlreadyStoredCostsNoCommit) {
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    prefs->setInt("Position1", 1);
    prefs->setInt("Position2", 0);
    prefs->setFloat("zero", 0.0f);
    prefs->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs->setString("name", "Ann");
    prefs->sync();
    ASSERT_EQ(sizeOf(file("prefs.db-wal")), 0u);
    // The bay's writes on every physics step for a few seconds.
    for (int step = 0; step < 300; ++step) {
        prefs->setInt("Position1", 1);
        prefs->setInt("Position2", 0);
        prefs->setFloat("zero", 0.0f);
        prefs->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs->setString("name", "Ann");
    }
    EXPECT_EQ(sizeOf(file("prefs.db-wal")), 0u) << "nothing was committed";
    // A change is a change, down to the bit: -0 is not 0.
    prefs->setFloat("zero", -0.0f);
    EXPECT_GT(sizeOf(file("prefs.db-wal")), 0u);
    prefs.reset();
    rt::Log log;
    prefs = rt::openSqlitePrefs(file().string(), log);
    EXPECT_TRUE(std::signbit(prefs->getFloat("zero", 1.0f)));
    EXPECT_EQ(prefs->getInt("Position1"), 1);
}

TEST_F(SqlitePrefsTest, ASceneChangeFoldsTheLogIntoTheFile) {
    rt::World world;
    world.setPrefs(rt::openSqlitePrefs(file().string(), world.log()));
    world.scenes().add("One", [](rt::SceneBuilder& b) { b.object("One"); });
    world.scenes().add("Two", [](rt::SceneBuilder& b) { b.object("Two"); });
    world.scenes().load("One");
    world.tick(1.0f / 60);
    world.prefs().setInt("UnlockedLevel", 4);
    EXPECT_EQ(inMainFile(file(), "UnlockedLevel"), std::nullopt) << "in the log only, within the scene";
    world.scenes().load("Two");
    world.tick(1.0f / 60);
    EXPECT_EQ(world.scenes().current(), "Two");
    EXPECT_EQ(inMainFile(file(), "UnlockedLevel"), 4) << "in the file itself once the scene has changed";
    EXPECT_EQ(sizeOf(file("prefs.db-wal")), 0u);
}

TEST_F(SqlitePrefsTest, InsideASceneTheLogIsFoldedOnlyAtItsCap) {
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    prefs->setInt("counter", 0);
    prefs->sync();
    int firstFolded = 0;
    for (int i = 1; i <= 2000 && !firstFolded; ++i) {
        prefs->setInt("counter", i);
        if (i % 25 == 0 && inMainFile(file(), "counter").value_or(0) != 0) firstFolded = i;
    }
    // One frame of 1 KiB a commit: the cap of about 1 MiB comes after some thousand of them.
    EXPECT_GT(firstFolded, 900);
    EXPECT_LE(firstFolded, 1025);
    // And the log is written over from its start, not grown past the cap.
    EXPECT_LT(sizeOf(file("prefs.db-wal")), 1100u * 1024);
}

// A killed game leaves the file and its log as they were at that moment; a copy of both is that image.
class LeftoverLog : public SqlitePrefsTest {
protected:
    void SetUp() override {
        SqlitePrefsTest::SetUp();
        fs::create_directory(file("crashed"));
        auto prefs = rt::openSqlitePrefs(file().string(), log_);
        ASSERT_NE(prefs, nullptr);
        for (int i = 0; i < 50; ++i) prefs->setInt("write" + std::to_string(i), i);
        fs::copy_file(file(), crashed());
        fs::copy_file(file("prefs.db-wal"), crashedLog());
    }
    fs::path crashed() const { return file("crashed") / "prefs.db"; }
    fs::path crashedLog() const { return file("crashed") / "prefs.db-wal"; }
    void cutLog(uintmax_t bytes) { fs::resize_file(crashedLog(), sizeOf(crashedLog()) - bytes); }
};

TEST_F(LeftoverLog, ThatIsWholeIsReplayedWithoutAWord) {
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(crashed().string(), log);
    ASSERT_NE(prefs, nullptr);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(prefs->getInt("write" + std::to_string(i), -1), i);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(sizeOf(crashedLog()), 0u) << "folded into the file at once";
}

TEST_F(LeftoverLog, ThatEndsInATornWriteIsNamedAndEverythingBeforeItKept) {
    cutLog(100);
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(crashed().string(), log);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "prefs: the log " + crashedLog().string() +
                                                        " ends in a write that was never finished (1 frame)"))
        << (log.lines().empty() ? "nothing logged" : log.lines().front().text);
    EXPECT_EQ(errorCount(log), 0u) << "a write the game never confirmed is no error";
    for (int i = 0; i < 49; ++i) EXPECT_EQ(prefs->getInt("write" + std::to_string(i), -1), i);
    EXPECT_FALSE(prefs->hasKey("write49"));
    prefs.reset();
    rt::Log again;
    prefs = rt::openSqlitePrefs(crashed().string(), again);
    EXPECT_TRUE(again.lines().empty()) << "said once: the log was folded and emptied";
}

TEST_F(LeftoverLog, ThatEndsInsideItsHeaderIsNamed) {
    fs::resize_file(crashedLog(), 10);
    rt::Log log;
    auto prefs = rt::openSqlitePrefs(crashed().string(), log);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log.contains(rt::LogLevel::Warning, "ends in a write that was never finished"));
}

}  // namespace
