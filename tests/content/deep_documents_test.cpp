// Every data file the game reads is parsed under a nesting limit: a file nested a hundred thousand deep
// is one error naming the file, and the game goes on with its safe values instead of overflowing the
// stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_ids.h"
#include "content/level_table.h"
#include "content/menu_data.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

const std::string kDeep = std::string(100000, '[') + std::string(100000, ']');

TEST(DeepDocuments, EachDataFileRefusesOneNestedTooDeepAndNamesIt) {
    for (content::MenuFile file : {content::MenuFile::Vehicles, content::MenuFile::Menus}) {
        rt::Log log;
        content::MenuData data;
        content::readMenuFile(file, "{\"x\": " + kDeep + "}", "menus/file.json", data, log);
        EXPECT_TRUE(
            log.contains(rt::LogLevel::Error,
                         "Menu data: menus/file.json: not a JSON object (nested deeper than 64 levels)"))
            << content::menuFileName(file);
    }

    content::LevelTable table;
    std::vector<std::string> errors;
    EXPECT_FALSE(content::parseLevelTable("{\"levels\": " + kDeep + "}", table, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 64 levels"), std::string::npos) << errors[0];

    test_support::TempFolder folder;
    rt::Log log;
    game::loadAdIdConfig(folder.write("ad_ids.json", "{\"MainNetAppId\": " + kDeep + "}"), log);
    EXPECT_TRUE(log.contains(rt::LogLevel::Error,
                             "ad_ids.json is not a JSON object; no ad network will have ads "
                             "(nested deeper than 64 levels)"));
}

}  // namespace
