// Addresses are opened by starting xdg-open directly, with the address as its one argument: no shell
// ever sees it. Here a stand-in xdg-open on the PATH records what it was given.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/window/url_opener.h"

namespace {

// Puts a small script named xdg-open first on the PATH and checks which arguments the opener
// passes to it. SetUp writes the script into a folder of its own, and TearDown restores the PATH
// and removes the folder. The script runs as a child process, so a test waits for it before
// reading what it recorded.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir);
        std::ofstream script(dir / "xdg-open");
        // Each argument goes on its own line in brackets, so an address split in two would show as
        // two lines.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \""
               << (dir / "args").string() << "\"\n";
        // Closed before it is run: the text must be on disk, and Linux refuses to execute a file
        // still open for writing.
        script.close();
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        // getenv may return null, which must not reach a std::string.
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    std::string received() {
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gh-opener-" + std::to_string(::getpid()));
    std::string oldPath;
};

TEST_F(UrlOpenerTest, TheAddressIsOneArgumentThatNoShellReads) {
    rt::UrlOpener opener;
    // A shell would act on the semicolon, ${IFS}, $( ) and backquotes; received() must show them
    // unchanged.
    const std::string url = "https://example.com/app?id=1;touch${IFS}hacked&x=$(id)`id`";
    ASSERT_TRUE(opener.open(url));
    ASSERT_GT(::wait(nullptr), 0);
    EXPECT_EQ(received(), "[" + url + "]\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "hacked"));
    opener.reap();
}

TEST_F(UrlOpenerTest, OnlyWebAndStoreAddressesAreHandedOn) {
    rt::UrlOpener opener;
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://a b", "", "http://"})
        EXPECT_FALSE(opener.open(refused)) << refused;
    // Checked before the accepted address below, which does create this file.
    EXPECT_FALSE(std::filesystem::exists(dir / "args")) << "nothing was started";
    EXPECT_TRUE(opener.open("market://details?id=com.example.game"));
    ASSERT_GT(::wait(nullptr), 0);
    EXPECT_EQ(received(), "[market://details?id=com.example.game]\n");
}

}  // namespace
