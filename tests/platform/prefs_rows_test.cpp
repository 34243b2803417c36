// A store with rows the game cannot use keeps every good row: each bad one is left out and named in
// the log, and the file is neither moved aside nor changed.
#include <gtest/gtest.h>

#include <string>

#include "prefs_files.h"

namespace {

using namespace prefs_test;

// One statement that spoils a healthy store, with the pieces of the log line it must cause. `key`
// and `why` are pasted into the expected message as they stand, so a text key brings its own
// quotation marks while the blob key's "(a blob)" has none.
struct BadRow {
    const char* name;
    const char* sql;  // run on a healthy store
    const char* key;  // as the log names the row
    const char* why;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case's name
// and not a dump of the struct's bytes.
void PrintTo(const BadRow& row, std::ostream* out) {
    *out << row.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring a second testing::Test
// base beside the one SqlitePrefsTest already has.
class BadRowTest : public SqlitePrefsTest, public testing::WithParamInterface<BadRow> {};

// Type 0 marks an integer, 1 a float and 2 a text. The UPDATE cases spoil the row "k"; the INSERT
// cases add a row beside it. '7.0', ' 7' and '+7' mark the border of a decimal text: a number
// could be guessed, yet the row is left out. 4294967296 is 2^32, whose low 32 bits are 0, so
// cutting it down would silently read 0. The escape byte in the last key must be spelled \x1b in
// the log.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadRowTest,
    testing::Values(
        BadRow{"TextUnderAnIntegerKey", "UPDATE prefs SET value = 'one' WHERE key = 'k'", "\"k\"",
               "it holds a text where an integer belongs"},
        BadRow{"AnIntegerBeyond32Bits", "UPDATE prefs SET value = 4294967296 WHERE key = 'k'", "\"k\"",
               "its integer 4294967296 is beyond 32 bits"},
        BadRow{"ABlobKey", "INSERT INTO prefs VALUES(x'00ff', 0, 3)", "(a blob)", "its key is not a text"},
        BadRow{"AnUnknownType", "UPDATE prefs SET type = 7 WHERE key = 'k'", "\"k\"",
               "its type 7 is none the game knows"},
        BadRow{"ATypeThatIsNoNumber", "UPDATE prefs SET type = 'int' WHERE key = 'k'", "\"k\"",
               "its type is a text, not a number"},
        BadRow{"ANumberNoFloatHolds", "INSERT INTO prefs VALUES('speed', 1, 1e300)", "\"speed\"",
               "its number is beyond the range of a 32-bit float"},
        BadRow{"ABlobUnderAText", "INSERT INTO prefs VALUES('name', 2, x'41')", "\"name\"",
               "it holds a blob where a text belongs"},
        BadRow{"ARealWithAFractionUnderAnIntegerKey", "UPDATE prefs SET value = 7.5 WHERE key = 'k'", "\"k\"",
               "it holds a number where an integer belongs"},
        BadRow{"ATextOfARealUnderAnIntegerKey", "UPDATE prefs SET value = '7.0' WHERE key = 'k'", "\"k\"",
               "it holds a text where an integer belongs"},
        BadRow{"ATextWithASpaceUnderAnIntegerKey", "UPDATE prefs SET value = ' 7' WHERE key = 'k'", "\"k\"",
               "it holds a text where an integer belongs"},
        BadRow{"ATextWithAPlusUnderAnIntegerKey", "UPDATE prefs SET value = '+7' WHERE key = 'k'", "\"k\"",
               "it holds a text where an integer belongs"},
        BadRow{"ATextBeyond32BitsUnderAnIntegerKey", "UPDATE prefs SET value = '4294967296' WHERE key = 'k'",
               "\"k\"", "it holds a text where an integer belongs"},
        BadRow{"ARealBeyond32BitsUnderAnIntegerKey", "UPDATE prefs SET value = 4294967296.0 WHERE key = 'k'",
               "\"k\"", "it holds a number where an integer belongs"},
        BadRow{"AControlCharacterInTheKey", "INSERT INTO prefs VALUES('a' || char(27) || '[2J', 0, 'x')",
               "\"a\\x1b[2J\"", "it holds a text where an integer belongs"}),
    [](const testing::TestParamInfo<BadRow>& row) { return row.param.name; });

TEST_P(BadRowTest, IsLeftOutAndEveryGoodRowKept) {
    makeStore(file());
    runSql(file(), GetParam().sql);
    // Taken after the SQL has spoiled the store, so the comparison at the end covers only what
    // opening, reading and closing do.
    const std::string before = readFile(file());

    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->readOnly());
    EXPECT_TRUE(asideFiles().empty()) << "one bad row is no reason to move the store aside";
    // Exactly one error: a good row reported along with the bad one would fail here.
    EXPECT_EQ(errorCount(log_), 1u);
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, "prefs: " + file().string() + ": the row " +
                                                       GetParam().key + " is left out: " + GetParam().why))
        << (log_.lines().empty() ? "" : log_.lines().front().text);
    // The texts makeStore wrote: key27, for one, holds fifty times 'b', since 27 % 26 is 1. A load
    // that stopped at the bad row would lose some of them.
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(prefs->getString("key" + std::to_string(i)), std::string(50, 'a' + i % 26)) << i;
    // Closed before the file is read again, so a write made on closing would show in the bytes
    // too.
    prefs.reset();
    EXPECT_EQ(readFile(file()), before) << "reading leaves the file as it was";
}

// A whole number kept as a real or as a decimal text under an integer key is the number it plainly is.
struct WholeNumberRow {
    const char* name;
    const char* value;  // SQL
    // What getInt returns for the row, and the number the warning ends with.
    int reads;
    // The middle of the warning, up to " where an integer belongs". It shows the value as stored,
    // so 12345.0 and not 12345.
    const char* note;
};

void PrintTo(const WholeNumberRow& row, std::ostream* out) {
    *out << row.name;
}

class WholeNumberRowTest : public SqlitePrefsTest, public testing::WithParamInterface<WholeNumberRow> {};

// '-2147483648' is the least 32-bit integer: the very edge of the range is still accepted as a
// text.
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeNumberRowTest,
    testing::Values(WholeNumberRow{"AWholeReal", "12345.0", 12345, "it holds a number 12345.0"},
                    WholeNumberRow{"ANegativeWholeReal", "-3.0", -3, "it holds a number -3.0"},
                    WholeNumberRow{"ADecimalText", "'7'", 7, "it holds a text \"7\""},
                    WholeNumberRow{"ANegativeDecimalText", "'-2147483648'", -2147483648,
                                   "it holds a text \"-2147483648\""}),
    [](const testing::TestParamInfo<WholeNumberRow>& row) { return row.param.name; });

TEST_P(WholeNumberRowTest, IsReadAsThatIntegerWithAWarningAndReplacedByTheNextWrite) {
    makeStore(file());
    // The value is spliced in as SQL, so '7' with its quotes stores a text and 12345.0 without
    // them a real.
    runSql(file(),
           ("UPDATE prefs SET value = " + std::string(GetParam().value) + " WHERE key = 'k'").c_str());
    {
        auto prefs = rt::openSqlitePrefs(file().string(), log_);
        ASSERT_NE(prefs, nullptr);
        // The default 99 is none of the expected numbers, so a row that was left out cannot pass
        // for one that was read.
        EXPECT_EQ(prefs->getInt("k", 99), GetParam().reads);
        EXPECT_EQ(errorCount(log_), 0u);
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].level, rt::LogLevel::Warning);
        EXPECT_EQ(log_.lines()[0].text,
                  "prefs: " + file().string() + ": the row \"k\" is kept: " + GetParam().note +
                      " where an integer belongs; it is read as " + std::to_string(GetParam().reads));
        // The result screen adds a level's earning to what it read.
        prefs->setInt("k", prefs->getInt("k") + 150);
    }
    // A log of its own, since log_ still holds the warning of the first opening.
    rt::Log again;
    auto prefs = rt::openSqlitePrefs(file().string(), again);
    ASSERT_NE(prefs, nullptr);
    // For the whole real 12345.0 this is 12495. The store was closed at the end of the block
    // above, so the sum comes from the file.
    EXPECT_EQ(prefs->getInt("k"), GetParam().reads + 150);
    EXPECT_TRUE(again.lines().empty()) << "the next write stored an integer";
}

TEST_F(SqlitePrefsTest, ABadRowIsReplacedWhenTheGameWritesItsKey) {
    makeStore(file());
    runSql(file(), "UPDATE prefs SET value = 'one' WHERE key = 'k'");
    {
        auto prefs = rt::openSqlitePrefs(file().string(), log_);
        ASSERT_NE(prefs, nullptr);
        // A row left out of the load counts as missing, though it still sits in the file until the
        // write below replaces it.
        EXPECT_FALSE(prefs->hasKey("k"));
        EXPECT_EQ(prefs->getInt("k", -1), -1);
        prefs->setInt("k", 5);
    }
    rt::Log again;
    auto prefs = rt::openSqlitePrefs(file().string(), again);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->getInt("k"), 5);
    // No complaint on the second opening shows that the text 'one' is gone from the file.
    EXPECT_EQ(errorCount(again), 0u);
}

TEST_F(SqlitePrefsTest, ManyBadRowsAreCountedRatherThanEachNamed) {
    makeStore(file());
    // The pattern matches key0 to key399 but not "k", which stays good.
    runSql(file(), "UPDATE prefs SET type = 0 WHERE key LIKE 'key%'");  // 400 texts under integer keys
    auto prefs = rt::openSqlitePrefs(file().string(), log_);
    ASSERT_NE(prefs, nullptr);
    // Ten rows are named and one more line counts the rest: 400 - 10 = 390.
    EXPECT_EQ(errorCount(log_), 11u);
    EXPECT_TRUE(log_.contains(rt::LogLevel::Error, "390 more rows are left out"));
    EXPECT_EQ(prefs->getInt("k"), 1);
}

}  // namespace
