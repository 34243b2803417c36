// A store is checked only for what the game needs of it: its table with the key, type and value
// columns. Anything else someone added to a healthy store (an index, a view, ANALYZE's statistics,
// another table, a column of their own, the table written with other spacing) is left alone, and every
// value is kept.
#include <gtest/gtest.h>

#include <string>

#include "prefs_files.h"

namespace {

using namespace prefs_test;

struct Addition {
    const char* name;
    const char* sql;  // run on a healthy store, or on an empty file when `fromEmpty`
    bool fromEmpty = false;
};

void PrintTo(const Addition& addition, std::ostream* out) {
    *out << addition.name;
}

// The first object of the schema the healthy store does not have, by its name.
std::string addedObject(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE name <> 'prefs' ORDER BY name", -1,
                       &statement, nullptr);
    std::string name;
    if (sqlite3_step(statement) == SQLITE_ROW)
        name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return name;
}

class HealthyStore : public SqlitePrefsTest, public testing::WithParamInterface<Addition> {};

INSTANTIATE_TEST_SUITE_P(
    Additions, HealthyStore,
    testing::Values(
        Addition{"AnIndex", "CREATE INDEX by_type ON prefs(type)"},
        Addition{"AView", "CREATE VIEW numbers AS SELECT key, value FROM prefs WHERE type = 0"},
        Addition{"AnalyzeStatistics", "ANALYZE"}, Addition{"AnotherTable", "CREATE TABLE notes(text TEXT)"},
        Addition{"AColumnOfItsOwn", "ALTER TABLE prefs ADD COLUMN changed TEXT"},
        Addition{"OtherSpacing",
                 "CREATE TABLE prefs (\n  key TEXT PRIMARY KEY NOT NULL,\n  type INTEGER NOT NULL,"
                 "\n  value\n) WITHOUT ROWID; INSERT INTO prefs VALUES('k', 0, 1);",
                 true},
        Addition{"OtherCase",
                 "create table PREFS(KEY text primary key not null, Type integer not null, Value);"
                 "insert into prefs values('k', 0, 1);",
                 true}),
    [](const testing::TestParamInfo<Addition>& addition) { return addition.param.name; });

TEST_P(HealthyStore, KeepsItsValuesAndWhatWasAdded) {
    if (GetParam().fromEmpty) {
        runSql(file(), GetParam().sql);
    } else {
        makeStore(file());
        runSql(file(), GetParam().sql);
    }
    const std::string added = addedObject(file());
    {
        auto prefs = rt::openSqlitePrefs(file().string(), log_);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->readOnly());
        EXPECT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        EXPECT_TRUE(asideFiles().empty()) << "a healthy store is never moved aside";
        EXPECT_EQ(prefs->getInt("k"), 1);
        prefs->setInt("k", 2);
        prefs->setString("new", "saved");
    }
    rt::Log again;
    auto prefs = rt::openSqlitePrefs(file().string(), again);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->getInt("k"), 2);
    EXPECT_EQ(prefs->getString("new"), "saved");
    EXPECT_TRUE(again.lines().empty()) << again.lines().front().text;
    EXPECT_EQ(addedObject(file()), added) << "what was added is left as it was";
}

}  // namespace
