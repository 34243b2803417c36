// A headless run starts without the libraries only some runs need: the window and sound (SDL2 and all
// it brings), fonts, pictures, videos, downloads and the folder server are opened on first use, so the
// first frame comes without waiting for them to load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace {

// What a headless run maps today is the C and C++ runtimes, SQLite and Bullet (ten with the loader);
// this leaves some room and none for SDL2's window and sound systems.
constexpr size_t kMostLibraries = 16;

// Every shared object the dynamic loader loads for the run, dlopen included (LD_DEBUG=files).
std::set<std::string> librariesOf(const std::string& command) {
    std::set<std::string> names;
    FILE* out = popen(("LD_DEBUG=files " + command + " 2>&1 >/dev/null").c_str(), "r");
    if (!out) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        std::string s = line;
        size_t at = s.find("file=");
        if (at == std::string::npos) continue;
        size_t end = s.find_first_of(" [", at);
        names.insert(s.substr(at + 5, end - at - 5));
    }
    pclose(out);
    return names;
}

TEST(Launch, AHeadlessFrameMapsNoVideoDownloadSoundPictureOrFontLibrary) {
#ifdef RT_LINKED_LIBRARIES
    GTEST_SKIP() << "this build links the libraries in instead of opening them on first use";
#endif
    const char* dir = std::getenv("GH_TEST_BINARY_DIR");
    ASSERT_TRUE(dir) << "GH_TEST_BINARY_DIR names the build folder";
    test_support::TempFolder data;
    std::set<std::string> loaded =
        librariesOf(std::string("'") + dir + "/goldenhour' --headless --frames 1 --data-dir '" +
                    data.path().string() + "'");
    ASSERT_GT(loaded.size(), 3u) << "the loader reports what it loads";
    for (const std::string& name : loaded)
        for (const char* lazy : {"libavformat", "libavcodec", "libavutil", "libswscale", "libcurl", "libSDL2",
                                 "libX11", "libpulse", "libasound", "libwayland", "libcpp-httplib",
                                 "libgh_file_server", "libssl", "libcrypto", "libbrotli"})
            EXPECT_EQ(name.find(lazy), std::string::npos) << name << " is loaded";
    EXPECT_LE(loaded.size(), kMostLibraries);
}

}  // namespace
