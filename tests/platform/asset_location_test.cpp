// Finding the assets: the override first, then beside the binary, then the install layout around it
// (wherever the prefix was moved), then the prefix the build was made for.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/asset_location.h"
#include "platform/world.h"
#include "support/temp_folder.h"

namespace {

class AssetLocation : public ::testing::Test {
protected:
    // The besideBinary entries are relative to binaryDir and are tried in the order listed. With
    // the binary in moved/bin, the second one leads to moved/share/game/assets.
    rt::AssetSearch search(std::string binary) {
        rt::AssetSearch s;
        s.binaryDir = std::move(binary);
        s.besideBinary = {"assets", "../share/game/assets"};
        s.installedDir = "/usr/local/share/game/assets";
        s.marker = "levels/levels.json";
        return s;
    }
    test_support::TempFolder dir;
};

TEST_F(AssetLocation, EachPlaceIsTriedInTurnAndAFolderCountsWhenItHoldsTheMarker) {
    std::string bin = dir / "moved/bin";
    std::filesystem::create_directories(bin);
    EXPECT_EQ(rt::findAssetDir(search(bin)), "/usr/local/share/game/assets") << "nothing found: the prefix's";

    dir.write("moved/share/game/assets/levels/levels.json", "{}");
    EXPECT_EQ(rt::findAssetDir(search(bin)), dir / "moved/share/game/assets") << "the moved install's own";

    dir.write("moved/bin/assets/readme.txt", "not assets");
    // The folder beside the binary now exists but lacks levels/levels.json, so the search passes
    // it by and goes on to the next place.
    EXPECT_EQ(rt::findAssetDir(search(bin)), dir / "moved/share/game/assets")
        << "a folder without the marker";
    dir.write("moved/bin/assets/levels/levels.json", "{}");
    EXPECT_EQ(rt::findAssetDir(search(bin)), dir / "moved/bin/assets") << "beside the binary goes first";

    rt::AssetSearch chosen = search(bin);
    // The test creates nothing at this path, so the override is taken as given, without a look for
    // the marker.
    chosen.overrideDir = "/elsewhere";
    EXPECT_EQ(rt::findAssetDir(chosen), "/elsewhere") << "the override goes before everything";
    // With an empty binary folder the relative places yield no match and the installed prefix is
    // the answer.
    EXPECT_EQ(rt::findAssetDir(search("")), "/usr/local/share/game/assets") << "no binary known";
}

// Uses a world with default options, so it checks the search settings compiled into this build,
// not those of the fixture.
TEST(AssetLocationOfThisBuild, TheBuildTreeFindsTheAssetsBesideItsPrograms) {
    rt::World world;
    EXPECT_TRUE(std::filesystem::is_regular_file(world.assetDir() + "/levels/levels.json"))
        << world.assetDir();
}

}  // namespace
