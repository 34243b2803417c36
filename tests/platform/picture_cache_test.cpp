// Pictures kept by file: asked for again, a file gives the picture already decoded; changed on disk,
// it is decoded again; one that cannot be had is an error each time it is asked for, and not kept.
#include "platform/picture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/data_files.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "support/repository_paths.h"
#include "support/temp_folder.h"

namespace {

std::string asset(const std::string& name) {
    std::string error;
    return rt::readCappedFile(test_support::assetDir() + "/" + name, 8 << 20, error).value_or("");
}

int errors(const rt::Log& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == rt::LogLevel::Error;
    return n;
}

class PictureCacheTest : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    rt::Log log;
    rt::PictureCache cache{log};
    const std::string icon = asset("promo/media/icon0.png");
    const std::string photo = asset("promo/media/loading0.jpg");
};

TEST_F(PictureCacheTest, AFileAskedForAgainGivesThePictureAlreadyDecoded) {
    std::string path = folder.write("icon.png", icon);
    auto first = cache.get(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 256);
    EXPECT_EQ(cache.get(path), first);
    EXPECT_EQ(errors(log), 0);
}

TEST_F(PictureCacheTest, AFileChangedOnDiskIsDecodedAgain) {
    std::string path = folder.write("picture", icon);
    auto before = cache.get(path);
    ASSERT_TRUE(before);
    // Another picture in its place: another size.
    folder.write("picture", photo);
    auto other = cache.get(path);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->width, 960);
    // The same bytes again, and a newer time than the one kept: the size alone does not say it changed.
    folder.write("picture", photo);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    auto again = cache.get(path);
    ASSERT_TRUE(again);
    EXPECT_NE(again, other);
    EXPECT_EQ(again->width, 960);
    EXPECT_EQ(errors(log), 0);
}

TEST_F(PictureCacheTest, WhatCannotBeHadIsAnErrorEachTimeAndIsNotKept) {
    std::string path = folder / "late.png";
    EXPECT_FALSE(cache.get(path));
    EXPECT_FALSE(cache.get(path));
    EXPECT_EQ(errors(log), 2);
    // A file that is no picture, then the picture itself under the same name.
    folder.write("late.png", "not a picture");
    EXPECT_FALSE(cache.get(path));
    EXPECT_EQ(errors(log), 3);
    folder.write("late.png", icon);
    auto found = cache.get(path);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->width, 256);
    // A kept picture whose file has gone is not given out from memory.
    std::filesystem::remove(path);
    EXPECT_FALSE(cache.get(path));
    EXPECT_EQ(errors(log), 4);
}

}  // namespace
