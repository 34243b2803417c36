// The levels' data: one file holds every level's texts, and its count is the game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/city_layout.h"
#include "content/level_table.h"
#include "platform/log.h"
#include "support/repository_paths.h"

namespace {

// A document of `count` copies of one level, with `fields` put in front of its own.
std::string levels(int count, const std::string& fields) {
    std::string level = "{" + fields +
                        R"("traffic": 0.2, "route": ["C1", "C2", "E2", "F2"], "spawn": 20,)"
                        R"( "accident": {"after": "D2", "metres": 50}})";
    std::string doc = R"({"levels": [)";
    for (int i = 0; i < count; ++i) doc += (i ? ", " : "") + level;
    return doc + "]}";
}

const std::string kTexts = R"("objective": "Go.", "selection": "Go now.", )";

TEST(LevelTable, EveryLevelCarriesItsObjectiveAndItsSelectionText) {
    content::LevelTable table;
    std::vector<std::string> errors;
    ASSERT_TRUE(content::parseLevelTable(levels(content::LevelTable::kLevels, kTexts), table, errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(table.count(), content::LevelTable::kLevels);
    EXPECT_EQ(table.levels[4].objective, "Go.");
    EXPECT_EQ(table.levels[4].selection, "Go now.");
    EXPECT_TRUE(table.has(1));
    EXPECT_TRUE(table.has(table.count()));
    EXPECT_FALSE(table.has(0)) << "the free drive is no level of the table";
    EXPECT_FALSE(table.has(table.count() + 1));
}

TEST(LevelTable, ABadTextOrCountIsAnErrorAndTheTableKeepsItsLength) {
    struct Case {
        std::string doc;
        std::string error;
    };
    const std::vector<Case> cases = {
        {levels(content::LevelTable::kLevels, R"("objective": "Go.", )"), "level 1: selection: missing"},
        {levels(content::LevelTable::kLevels, R"("objective": "Go.", "selection": 2, )"),
         "level 1: selection: not a text"},
        {levels(content::LevelTable::kLevels, R"("selection": "Go now.", )"), "level 1: objective: missing"},
        {levels(1, kTexts), "lists 1 levels, not 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        content::LevelTable table;
        std::vector<std::string> errors;
        EXPECT_TRUE(content::parseLevelTable(c.doc, table, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), c.error);
        ASSERT_EQ(table.count(), content::LevelTable::kLevels);
        EXPECT_FALSE(table.levels[0].selection.empty()) << "a level that falls back still has a text";
    }
}

// The level selection's text and the level's objective tell of one mission: neither names the
// hospital the route does not lead to.
TEST(LevelTable, TheShippedTextsOfALevelNameTheHospitalItsRouteLeadsTo) {
    rt::Log log;
    content::LevelTable table = content::loadLevelTable(test_support::assetDir(), log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ASSERT_EQ(content::city::hospitals().size(), 2u);
    const char* const kSaid[] = {"St Mary's", "General"};  // as the texts call the north and south ones
    for (int i = 0; i < table.count(); ++i) {
        const content::LevelEntry& level = table.levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_FALSE(level.selection.empty());
        const std::string other = kSaid[1 - level.hospital];
        EXPECT_EQ(level.objective.find(other), std::string::npos) << level.objective;
        EXPECT_EQ(level.selection.find(other), std::string::npos) << level.selection;
    }
}

}  // namespace
