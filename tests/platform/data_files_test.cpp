// The data folder's files: a write replaces a file whole, names stay inside the folder, reads are
// capped, and a kill in the middle of a write leaves the old file or the new one, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/data_files.h"
#include "platform/log.h"
#include "platform/world.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFiles, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    test_support::TempFolder folder;
    rt::Log log;
    rt::DataFiles files(folder.path().string(), log);
    std::string error;
    ASSERT_TRUE(files.write("a.json", "first", error)) << error;
    ASSERT_TRUE(files.write("a.json", "second, longer", error)) << error;
    EXPECT_EQ(files.read("a.json", 100, error).value_or("?"), "second, longer");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(files.remove("a.json"));
    EXPECT_FALSE(files.exists("a.json"));
    EXPECT_TRUE(files.remove("a.json"));  // gone already: fine
}

TEST(DataFiles, NamesStayInsideTheFolderAndReadsAreCapped) {
    test_support::TempFolder folder;
    rt::Log log;
    rt::DataFiles files(folder.path().string(), log);
    std::string error;
    for (const char* bad : {"", ".", "..", "../x", "sub/x", "/etc/passwd"}) {
        EXPECT_FALSE(files.write(bad, "x", error)) << bad;
        EXPECT_NE(error.find("not a plain file name"), std::string::npos) << bad;
        EXPECT_FALSE(files.exists(bad)) << bad;
    }
    folder.write("big.bin", std::string(2000, 'x'));
    EXPECT_FALSE(files.read("big.bin", 1000, error));
    EXPECT_NE(error.find("more than the limit of 1000"), std::string::npos) << error;
    fs::create_directory(folder.path() / "folder");
    EXPECT_FALSE(files.read("folder", 1000, error));
    EXPECT_FALSE(files.exists("folder"));

    rt::DataFiles none("", log);
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.write("a.json", "x", error));
    EXPECT_EQ(error, "this run has no data folder");
}

TEST(DataFiles, AWorldStartRemovesWhatInterruptedWritesLeft) {
    test_support::TempFolder folder;
    folder.write(".partial-GeneralCrossPromotion.json-abc123", "half a descri");
    folder.write("GeneralCrossPromotion.json", "{}");
    folder.write(".hidden-but-not-ours", "kept");
    rt::WorldOptions options;
    options.dataDir = folder.path().string();
    rt::World world(std::move(options));
    EXPECT_FALSE(fs::exists(folder / ".partial-GeneralCrossPromotion.json-abc123"));
    EXPECT_TRUE(fs::exists(folder / "GeneralCrossPromotion.json"));
    EXPECT_TRUE(fs::exists(folder / ".hidden-but-not-ours"));
    EXPECT_TRUE(world.log().contains("Removed 1 unfinished file"));
}

// A child writes two large versions of one file by turns and says when it has begun; the parent kills
// it at a random moment. Whatever is there afterwards is one version whole.
TEST(DataFiles, AKillDuringAWriteLeavesTheOldFileOrTheNewOne) {
    test_support::TempFolder folder;
    const std::string path = folder / "video.mp4";
    const std::string a(3 << 20, 'a'), b(3 << 20, 'b');
    std::string error;
    ASSERT_TRUE(rt::writeFileAtomically(path, a, error)) << error;
    std::mt19937 random(4111);
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            std::string why;
            for (int i = 0;; ++i) {
                if (i == 1) (void)!write(ready[1], "x", 1);
                if (!rt::writeFileAtomically(path, i % 2 ? b : a, why)) _exit(3);
            }
        }
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        // Busy for a random while, so the kill lands anywhere in a write.
        volatile unsigned spin = 0;
        for (unsigned i = random() % 20000000; i > 0; --i) spin = spin + 1;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::optional<std::string> now = rt::readCappedFile(path, 4 << 20, error);
        ASSERT_TRUE(now) << error;
        EXPECT_TRUE(*now == a || *now == b) << "round " << round << ": " << now->size() << " bytes of a mix";
        rt::Log log;
        rt::DataFiles(folder.path().string(), log).removeLeftovers();
    }
}

}  // namespace
