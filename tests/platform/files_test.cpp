// Small data files are read whole, and only when they are regular files within the size cap: a FIFO
// or a device where a settings file belongs must neither block nor fill memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

using rt::FileRead;
using test_support::TempFolder;

TEST(SmallFile, ARegularFileIsReadWhole) {
    TempFolder dir;
    dir.write("a.json", std::string("{\"x\": 1}\0tail", 14));
    FileRead r = rt::readSmallFile(dir / "a.json");
    ASSERT_TRUE(r.read()) << r.problem;
    EXPECT_EQ(r.text, std::string("{\"x\": 1}\0tail", 14));
    std::filesystem::create_symlink(dir / "a.json", dir / "link.json");
    EXPECT_TRUE(rt::readSmallFile(dir / "link.json").read()) << "a link to a regular file is followed";
}

TEST(SmallFile, AMissingFileIsMissingNotAnError) {
    TempFolder dir;
    for (const std::string& path : {dir / "none.json", dir / "no-folder/none.json"}) {
        FileRead r = rt::readSmallFile(path);
        EXPECT_TRUE(r.missing()) << path;
        EXPECT_TRUE(r.problem.empty());
    }
}

TEST(SmallFile, TheCapHoldsToTheByte) {
    TempFolder dir;
    dir.write("full", std::string(4096, 'x'));
    dir.write("over", std::string(4097, 'x'));
    EXPECT_TRUE(rt::readSmallFile(dir / "full", 4096).read());
    FileRead over = rt::readSmallFile(dir / "over", 4096);
    EXPECT_EQ(over.status, FileRead::Status::Refused);
    EXPECT_EQ(over.problem, "is larger than 4 KiB");
    EXPECT_TRUE(over.text.empty());
}

TEST(SmallFile, AnythingButARegularFileIsRefusedAtOnce) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder.json");
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);  // nobody will ever write to it
    for (const std::string& path : {dir / "folder.json", dir / "fifo.json", std::string("/dev/zero")}) {
        FileRead r = rt::readSmallFile(path);
        EXPECT_EQ(r.status, FileRead::Status::Refused) << path;
        EXPECT_EQ(r.problem, "is not a regular file") << path;
    }
}

}  // namespace
