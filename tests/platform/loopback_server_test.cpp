// The folder server of `serve` and --promo-folder: it serves the folder's files on 127.0.0.1 and
// nothing outside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/driver.h"
#include "platform/loopback_server.h"
#include "platform/world.h"
#include "support/temp_folder.h"

namespace {

TEST(LoopbackServer, ServesTheFolderAndNothingElse) {
    test_support::TempFolder outside;
    outside.write("secret.txt", "not for the web");
    test_support::TempFolder folder;
    folder.write("general.json", "{\"Version\": 1}");
    folder.write("media/icon0.png", "png bytes");
    folder.write(".hidden", "hidden");
    // The link's own name lies inside the served folder while its target lies in the other one, so
    // a check of the requested path's text alone would let it through.
    std::filesystem::create_symlink(outside / "secret.txt", folder / "link.txt");

    std::string error;
    std::unique_ptr<rt::LoopbackServer> server = rt::LoopbackServer::serve(folder.path().string(), error);
    ASSERT_TRUE(server) << error;
    // rfind with position 0 matches only at the start, so this tests a prefix and leaves the port
    // open.
    EXPECT_EQ(server->address().rfind("http://127.0.0.1:", 0), 0u);

    rt::World world;
    rt::Driver driver(world);
    // The request advances only while the driver runs the world, hence runUntil before the handle
    // is read. EXPECT is used because a gtest ASSERT cannot return from a lambda that yields a
    // value.
    auto get = [&](const std::string& path) {
        rt::WebRequestHandle r = world.web().start(server->address() + path, 1000);
        EXPECT_TRUE(driver.runUntil([&] { return r->done(); }, 10));
        return r;
    };
    EXPECT_EQ(get("general.json")->body(), "{\"Version\": 1}");
    EXPECT_EQ(get("media/icon0.png")->body(), "png bytes");
    // A file larger than one piece arrives whole, in order.
    std::string video;
    // Counting numbers ("0,1,2,") make each stretch of the text differ, so a lost, repeated or
    // swapped piece shows in the comparison.
    for (int i = 0; video.size() < 300000; ++i) video += std::to_string(i) + ",";
    // Written after serve() has returned: a file added later must be found without a restart.
    folder.write("media/video0.mp4", video);
    rt::WebRequestHandle large = world.web().start(server->address() + "media/video0.mp4", 1 << 20);
    ASSERT_TRUE(driver.runUntil([&] { return large->done(); }, 10));
    EXPECT_EQ(large->body(), video);
    // Every refusal gives the same 404, whether the path is absent, hidden, a folder or a way out.
    // "%2e%2e" decodes to "..", and "%00" to a NUL byte: a path cut there as a C string would turn
    // "media/icon0.png%00.txt" into a file that exists.
    for (const char* refused :
         {"missing.json", ".hidden", "media/../../secret.txt", "%2e%2e/secret.txt", "link.txt", "media", "",
          "media/icon0.png%00.txt", "media%00/icon0.png", "media/icon0.png%00"})
        EXPECT_EQ(get(refused)->error(), "HTTP 404 Not Found") << refused;
    EXPECT_FALSE(rt::LoopbackServer::serve((folder / "nowhere"), error));
    EXPECT_NE(error.find("there is no folder"), std::string::npos);
}

}  // namespace
