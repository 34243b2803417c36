/*
 * Tests the preference stores through the rt::Prefs interface, in two parts. The first writes
 * values, calls reread() and reads them back, with the same test bodies run on a memory store, on
 * an open SQLite store and on one that is closed and opened again in between. The second works on
 * the SQLite file itself: it spoils the file, blocks its folder or holds its write lock, then
 * checks the log, the values the run still sees and what is left on disk. To tell saved values
 * from remembered ones, those tests reopen the file or open a second store on it.
 */
#include "platform/prefs.h"
#include "prefs_files.h"
#include "support/store_write_lock.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/log.h"

namespace {

namespace fs = std::filesystem;
using namespace prefs_test;

using TempDir = test_support::TempFolder;

// Compares floats by their bits, because == takes 0.0f and -0.0f for equal and would miss a lost
// sign.
uint32_t bitsOf(float value) {
    return std::bit_cast<uint32_t>(value);
}

// ---- Behaviour shared by both stores; "sqlite-reopened" closes and reopens the file before reading.

enum class Store { Memory, Sqlite, SqliteReopened };

// Also the suffix of each test's name, so the texts keep to letters, which GoogleTest accepts
// there.
const char* nameOf(Store store) {
    switch (store) {
        case Store::Memory:
            return "Memory";
        case Store::Sqlite:
            return "Sqlite";
        case Store::SqliteReopened:
            return "SqliteReopened";
    }
    // The switch has no default, so a compiler can warn when a new Store has no name; this line
    // satisfies the paths it cannot rule out.
    return "";
}
void PrintTo(Store store, std::ostream* out) {
    *out << nameOf(store);
}

// One fixture for the three kinds of store. Tests write through prefs(), call reread() once and
// then read, and need not know which kind they run on.
class PrefsBehaviour : public testing::TestWithParam<Store> {
protected:
    // A fatal failure here, also one inside open(), keeps GoogleTest from running the test's body,
    // so the body can rely on prefs_ being set.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        open();
    }

    void open() {
        // The old store must be closed before the new one opens. The assignment alone would open
        // the second while the first was still alive, and a value saved only on closing would come
        // too late.
        prefs_.reset();
        prefs_ = GetParam() == Store::Memory ? rt::makeMemoryPrefs() : rt::openSqlitePrefs(path(), log_);
        ASSERT_NE(prefs_, nullptr);
    }

    // Where the test moves from writing to reading.
    void reread() {
        // The memory store has no file to come back from, and the plain SQLite case is meant to
        // read from the store that did the writing.
        if (GetParam() == Store::SqliteReopened) open();
    }

    std::string path() const { return (dir_.path() / "prefs.db").string(); }
    rt::Prefs& prefs() { return *prefs_; }

    // An error logged while a store was opened or used fails the test even when the values read
    // back are right.
    void TearDown() override { EXPECT_FALSE(log_.contains(rt::LogLevel::Error, "")) << "unexpected error"; }

private:
    // Members are destroyed in reverse order: prefs_ closes first, while the log it writes to and
    // the folder that holds its file still exist.
    TempDir dir_;
    rt::Log log_;
    std::unique_ptr<rt::Prefs> prefs_;
};

// Each TEST_P below runs three times, under names such as
// Stores/PrefsBehaviour.EachTypeRoundTrips/Memory.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsBehaviour,
                         testing::Values(Store::Memory, Store::Sqlite, Store::SqliteReopened),
                         [](const testing::TestParamInfo<Store>& store) { return nameOf(store.param); });

TEST_P(PrefsBehaviour, EachTypeRoundTrips) {
    const std::vector<int> ints = {
        0, 1, -1, 1234567, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The edges of the type: signed zero, the largest and lowest finite values, the smallest
    // denormal and both infinities. 0.1f has no exact binary form, so it shows whether the trip
    // through the store rounds.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       -34.32f,
                                       0.1f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The explicit length 3 keeps the zero byte and the 'b' after it; built from the literal alone
    // the string would end at "a". The last text is far longer than a 4096-byte page.
    const std::vector<std::string> strings = {"",
                                              "hello",
                                              "two words",
                                              "\xc3\xbc\xe6\x95\x91 \xf0\x9f\x9a\x91",
                                              std::string("a\0b", 3),
                                              std::string(100000, 'x')};
    for (size_t i = 0; i < ints.size(); ++i) prefs().setInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) prefs().setFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) prefs().setString("string" + std::to_string(i), strings[i]);
    // Kept out of the list because its bits are not compared, only that it is still a NaN. SQLite
    // turns a NaN bound as a real into NULL, so this value needs care of its own.
    prefs().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    reread();

    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(prefs().getInt("int" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bitsOf(prefs().getFloat("float" + std::to_string(i), 99.0f)), bitsOf(floats[i]))
            << floats[i];
    // The default differs from "", so an empty text that was stored is told apart from a missing
    // key.
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(prefs().getString("string" + std::to_string(i), "fallback"), strings[i]) << i;
    EXPECT_TRUE(std::isnan(prefs().getFloat("nan", 1.0f)));
}

TEST_P(PrefsBehaviour, MissingKeysReadTheirDefaults) {
    // Without one stored key, a hasKey that denied everything would pass.
    prefs().setInt("present", 3);
    reread();
    EXPECT_EQ(prefs().getInt("absent"), 0);
    EXPECT_EQ(prefs().getInt("absent", -7), -7);
    EXPECT_EQ(prefs().getFloat("absent"), 0.0f);
    EXPECT_EQ(prefs().getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(prefs().getString("absent"), "");
    EXPECT_EQ(prefs().getString("absent", "none yet"), "none yet");
    EXPECT_FALSE(prefs().hasKey("absent"));
    EXPECT_TRUE(prefs().hasKey("present"));
}

TEST_P(PrefsBehaviour, KeysAreCaseSensitiveAndExact) {
    // Key text never reaches SQL as text, so quotes and statements in it are just characters.
    const std::vector<std::string> keys = {"Red",  "red",        "RED",     "Red ",
                                           " Red", "",           "Red\n",   "x'); DROP TABLE prefs; --",
                                           "%",    "\"quoted\"", "\xc3\x9f"};
    // Each key gets its own number, so two that were merged would show: if case were ignored,
    // "red" would overwrite the 100 of "Red" with 101.
    for (size_t i = 0; i < keys.size(); ++i) prefs().setInt(keys[i], static_cast<int>(i) + 100);
    reread();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(prefs().getInt(keys[i], -1), static_cast<int>(i) + 100) << '"' << keys[i] << '"';
    EXPECT_FALSE(prefs().hasKey("rEd"));
    EXPECT_FALSE(prefs().hasKey("Re"));
    // "ss" is what Unicode case folding makes of the last key, a sharp s, so folded keys would
    // match here.
    EXPECT_FALSE(prefs().hasKey("ss"));
}

// Nothing is converted between types: the integer 5 is not read as 5.0 or "5". The closing hasKey
// line shows that the value is there all the same.
TEST_P(PrefsBehaviour, ReadWithAnotherTypeReturnsTheDefault) {
    prefs().setInt("i", 5);
    prefs().setFloat("f", 5.5f);
    prefs().setString("s", "five");
    reread();
    EXPECT_EQ(prefs().getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs().getString("i", "d"), "d");
    EXPECT_EQ(prefs().getInt("f", -1), -1);
    EXPECT_EQ(prefs().getString("f", "d"), "d");
    EXPECT_EQ(prefs().getInt("s", -1), -1);
    EXPECT_EQ(prefs().getFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(prefs().hasKey("i") && prefs().hasKey("f") && prefs().hasKey("s"));
}

TEST_P(PrefsBehaviour, AWriteReplacesTheValueAndItsType) {
    prefs().setInt("level", 1);
    prefs().setInt("level", 2);
    // This key goes from integer to text to float, and only the last type may answer. The integer
    // and text reads below would find leftovers if a write kept the older values.
    prefs().setInt("changes", 1);
    prefs().setString("changes", "now a text");
    prefs().setFloat("changes", 0.25f);
    reread();
    EXPECT_EQ(prefs().getInt("level"), 2);
    EXPECT_EQ(prefs().getFloat("changes", -1.0f), 0.25f);
    EXPECT_EQ(prefs().getInt("changes", -1), -1);
    EXPECT_EQ(prefs().getString("changes", "d"), "d");
}

// ---- The SQLite file: damage, folders it cannot use, failing writes.

struct Damage {
    const char* name;
    // Puts the damaged thing at the given path, where nothing exists yet. It returns void because
    // GoogleTest's ASSERT macros need that, and a failed one leaves only this function.
    std::function<void(const fs::path&)> make;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFile : public SqlitePrefsTest, public testing::WithParamInterface<Damage> {};

// Three sorts of damage: bytes SQLite cannot read, a sound database whose schema does not serve
// the store, and something at the path that is no regular file.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFile,
    testing::Values(
        Damage{"NotADatabase", [](const fs::path& f) { writeFile(f, "volume=3\nname=me\n"); }},
        Damage{"GarbledPages",
               [](const fs::path& f) {
                   makeStore(f);
                   std::string bytes = readFile(f);
                   // The loop below writes up to index 12287, so the file must reach past that.
                   ASSERT_GT(bytes.size(), 3 * 4096u);
                   // Leaves the first 4096 bytes alone, so the file's header is still sound, and
                   // spoils the next two blocks except for the first 8 bytes. The pattern is
                   // fixed, so each run makes the same damage: index 4104 gets 4104 * 131 cut to
                   // its low byte, 24.
                   for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 131);
                   writeFile(f, bytes);
               }},
        Damage{"Truncated",
               [](const fs::path& f) {
                   makeStore(f);
                   std::string bytes = readFile(f);
                   // The extra 1000 bytes put the cut inside a page: a file of 40960 bytes would
                   // keep 21480, which is five whole pages of 4096 and 1000 bytes of a sixth.
                   writeFile(f, std::string_view(bytes).substr(0, bytes.size() / 2 + 1000));
               }},
        Damage{"ForeignSchema",
               [](const fs::path& f) {
                   // A working database of some other program: there is no prefs table in it to
                   // read.
                   runSql(
                       f,
                       "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
               }},
        Damage{"PrefsIsAView",
               [](const fs::path& f) {
                   // The view shows the three right columns, so looking at column names alone
                   // would accept it, but SQLite does not let a plain view be written.
                   runSql(f,
                          "CREATE TABLE t(key TEXT PRIMARY KEY, type INTEGER, value);"
                          "CREATE VIEW prefs AS SELECT * FROM t;");
               }},
        Damage{"PrefsWithoutItsKey",
               [](const fs::path& f) { runSql(f, "CREATE TABLE prefs(key TEXT, type INTEGER, value)"); }},
        Damage{
            "PrefsWithoutItsValue",
            [](const fs::path& f) { runSql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER)"); }},
        Damage{"PrefsWithAColumnAWriteCannotFill",
               [](const fs::path& f) {
                   // A write that gives only key, type and value fails on `owner`, which may not
                   // be NULL and has no default.
                   runSql(
                       f,
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value, owner TEXT NOT NULL)");
               }},
        Damage{"AnUnsupportedSchemaFormat",
               [](const fs::path& f) {
                   makeStore(f);
                   std::string bytes = readFile(f);
                   // The number takes bytes 44 to 47 with the highest first, so changing the last
                   // byte is enough.
                   bytes[47] = 9;  // the schema format number: SQLite knows 1 to 4
                   writeFile(f, bytes);
               }},
        Damage{"ADirectory", [](const fs::path& f) { fs::create_directory(f); }},
        // SQLite is not let near it: opening a FIFO could wait for ever.
        Damage{"AFifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }}),
    [](const testing::TestParamInfo<Damage>& damage) { return damage.param.name; });

TEST_P(DamagedFile, IsMovedAsideWithAnErrorAndTheStoreStartsAfresh) {
    const fs::path f = file();
    GetParam().make(f);
    // Asked before the store is opened, since opening moves the thing away. Only a regular file is
    // read: reading a FIFO with no writer would block.
    const bool regular = fs::is_regular_file(f);
    const std::string before = regular ? readFile(f) : "";

    auto prefs = rt::openSqlitePrefs(f.string(), log_);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, f.string() + " is damaged"));
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // A directory or FIFO must arrive as what it was, not be replaced by an empty file.
    EXPECT_EQ(fs::is_regular_file(aside[0]), regular);
    if (regular) {
        EXPECT_EQ(readFile(aside[0]), before) << "the damaged file is kept as it was";
    }
    // "k" is a key of makeStore, so finding it would mean that rows of the damaged file leaked
    // into the new store.
    EXPECT_FALSE(prefs->hasKey("k"));

    prefs->setInt("fresh", 1);
    // Closed and opened again to show that the fresh store is a real file and not only kept in
    // memory.
    prefs.reset();
    rt::Log again;
    prefs = rt::openSqlitePrefs(f.string(), again);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->getInt("fresh"), 1);
    EXPECT_FALSE(again.contains(rt::LogLevel::Error, ""));
}

// SQLite finds these companions by the database's name, so a log left behind would lie beside the
// fresh store as if it were its own.
TEST_F(SqlitePrefsTest, ItsLogFilesMoveWithTheDamagedFile) {
    writeFile(file(), "not a database at all, not even close to one");
    writeFile(file("prefs.db-wal"), "log bytes");
    writeFile(file("prefs.db-shm"), "shared bytes");
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    const auto wal = asideFiles("-wal");
    const auto shm = asideFiles("-shm");
    ASSERT_EQ(wal.size(), 1u);
    ASSERT_EQ(shm.size(), 1u);
    EXPECT_EQ(readFile(wal[0]), "log bytes");
    prefs->setInt("fresh", 1);
    EXPECT_EQ(prefs->getInt("fresh"), 1);
}

TEST_F(SqlitePrefsTest, DamageTwiceInOneSecondKeepsBothFiles) {
    for (const char* text : {"first damage", "second damage"}) {
        writeFile(file(), text);
        // The returned store is a temporary and closes at the end of this statement, so the next
        // round can write its damage over the fresh file.
        EXPECT_NE(rt::openSqlitePrefs(file().string(), log_), nullptr);
    }
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readFile(aside[0]), readFile(aside[1])};
    // Sorted because the order in which the two files are listed is not part of what is tested.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// Unlike a damaged file, a place where no store can be made gives no store at all: the caller gets
// null and has to cope without one.
TEST_F(SqlitePrefsTest, AFolderItCannotWriteGivesNullAndAnError) {
    writeFile(file("plain"), "a file, not a folder");
    fs::create_directory(file("locked"));
    // Names in the folder can still be looked up, but nothing can be created in it.
    fs::permissions(file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<fs::path> paths = {file("plain") / "prefs.db", file("missing") / "prefs.db"};
    if (geteuid() != 0) paths.push_back(file("locked") / "prefs.db");  // root writes anywhere
    for (const auto& path : paths) {
        // A new log for each path, so that an error from an earlier one cannot count for this one.
        rt::Log log;
        EXPECT_EQ(rt::openSqlitePrefs(path.string(), log), nullptr) << path;
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, path.string())) << path;
        EXPECT_FALSE(fs::exists(path));
    }
}

using WriteLock = test_support::StoreWriteLock;

TEST_F(SqlitePrefsTest, AFailedWriteIsLoggedOnceAndItsValueLastsTheRun) {
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    // While the lock is held, the store's own writes fail.
    WriteLock lock(file());
    prefs->setInt("lost", 1);
    prefs->setString("also lost", "x");
    lock.release();

    // Two writes failed, but only the first is reported.
    EXPECT_EQ(errorCount(log_), 1u);
    // The quotation marks matter: without them the text would also be found in a message about
    // "also lost".
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, "\"lost\""));
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, file().string()));
    EXPECT_EQ(prefs->getInt("lost"), 1);
    EXPECT_EQ(prefs->getString("also lost"), "x");
}

// What failed to save is saved when it can be: written again (even with the same value), at the next
// sync of a scene change, or when the store closes.
TEST_F(SqlitePrefsTest, AWriteThatFailedIsSavedWhenTheDiskTakesItAgain) {
    // One way for a failed value to reach the file, applied while the store is still open.
    struct Case {
        const char* name;
        std::function<void(rt::Prefs&)> after;  // once the lock has gone
    };
    // The first case writes the value the store already remembers, so a shortcut that skips
    // unchanged values would leave it unsaved. The last does nothing here, since the loop closes
    // the store itself.
    const Case cases[] = {
        {"the same write again", [](rt::Prefs& p) { p.setInt("lost", 1); }},
        {"a sync", [](rt::Prefs& p) { p.sync(); }},
        {"closing", [](rt::Prefs&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the 1 saved by the case before would still be in the file and this one would
        // pass without saving anything.
        fs::remove(file());
        auto prefs = rt::openSqlitePrefs(file().string(), log_);
        ASSERT_NE(prefs, nullptr);
        {
            WriteLock lock(file());
            prefs->setInt("lost", 1);
        }
        c.after(*prefs);
        {
            // Another reader sees it without the store closing, except in the case that closes it.
            if (std::string(c.name) == "closing") prefs.reset();
            rt::Log log;
            // A second store on the same file sees only what was written there, not what the first
            // one remembers.
            auto reader = rt::openSqlitePrefs(file().string(), log);
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->getInt("lost", -1), 1);
        }
    }
}

// The listener hears when saving stops and when it works again; what failed is saved with the first
// write that succeeds, before any sync, so that a kill after "saved again" loses none of it.
TEST_F(SqlitePrefsTest, TheListenerHearsWhenSavingStopsAndWhenEverythingIsSavedAgain) {
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    std::vector<bool> heard;
    prefs->onSaving([&](bool saving) { heard.push_back(saving); });
    prefs->setInt("before", 1);
    // Saving is taken to work from the start, so a first success is no news to the listener.
    EXPECT_EQ(heard, std::vector<bool>{});
    {
        WriteLock lock(file());
        prefs->setInt("TotalEarning", 570);
        prefs->setInt("UnlockedLevel", 4);
        EXPECT_EQ(heard, std::vector<bool>{false}) << "once, at the first failure";
    }
    // One successful write brings the two failed ones along, and the listener hears `true` once
    // for all three.
    prefs->setInt("Level", 4);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    {
        // The first store is still open and has not been synced, so these values were in the file
        // by the time the write returned.
        rt::Log log;
        auto reader = rt::openSqlitePrefs(file().string(), log);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getInt("TotalEarning"), 570);
        EXPECT_EQ(reader->getInt("UnlockedLevel"), 4);
        EXPECT_EQ(reader->getInt("Level"), 4);
    }
    EXPECT_TRUE(log_.contains(rt::LogLevel::Info, "takes writes again"));
    {
        WriteLock lock(file());
        prefs->setInt("Level", 5);
    }
    // True means that nothing is left unsaved. No new write comes first, so the sync alone has to
    // save the 5.
    EXPECT_TRUE(prefs->sync());
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true})) << "a sync that saves it counts too";
    // Three writes failed, but in two runs: two under the first lock and one under the second.
    EXPECT_EQ(errorCount(log_), 2u) << "one error for each run of failures";
}

// A store that is a link to nothing (a drive not mounted yet) is left alone: a fresh store in its place
// would hide the real one when the drive comes back.
TEST_F(SqlitePrefsTest, ALinkToNothingIsLeftAloneAndTheRunPlaysFromMemory) {
    // The folder "drive" is never made, so the link's target cannot exist.
    const fs::path target = file("drive") / "prefs.db";
    fs::create_symlink(target, file());
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    // A store is returned here, not null, so the game can go on with values that last for the run.
    EXPECT_TRUE(prefs->readOnly());
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, "prefs: " + file().string() + " is a link to " +
                                                       target.string() + ", which is not there"))
        << (log_.lines().empty() ? "" : log_.lines().front().text);
    prefs->setInt("k", 3);
    EXPECT_EQ(prefs->getInt("k"), 3);
    // The value 3 lives in memory only, and sync has to admit it.
    EXPECT_FALSE(prefs->sync());
    prefs.reset();
    // Checked after closing, so a last attempt to save could not have replaced the link or made
    // the missing folder unnoticed.
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(fs::read_symlink(file()), target);
    EXPECT_FALSE(fs::exists(file("drive")));
    EXPECT_TRUE(asideFiles().empty());
}

}  // namespace
