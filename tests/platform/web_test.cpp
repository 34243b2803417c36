// Web requests against a server on 127.0.0.1: what arrives, and every way a server can let the game
// down (a 404, a body over the cap, a stall, redirects too many or to another scheme). Frames are
// played until the request is over; the network's real time passes inside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data_files.h"
#include "platform/driver.h"
#include "platform/partial_file.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "platform/world.h"
#include "support/temp_folder.h"
#include "support/test_server.h"

namespace {

// Starts requests through the world's web object, plays frames until they end, and checks the
// handle's error, status, body and addresses. The fetch helpers wait for the end themselves; tests
// that look at a request in flight start it directly and run the driver on their own. Server,
// world and driver are new for each test, so a changed setting needs no restoring.
class WebTest : public ::testing::Test {
protected:
    rt::WebRequestHandle fetchWith(const std::string& url, rt::WebRequestOptions options) {
        rt::WebRequestHandle r = world.web().start(url, std::move(options));
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // recorded here and the unfinished handle still goes back to the caller.
        EXPECT_TRUE(driver.runUntil([&] { return r->done(); }, 30)) << url;
        return r;
    }
    rt::WebRequestHandle fetch(const std::string& url, size_t maxBytes = 1 << 20) {
        rt::WebRequestHandle r = world.web().start(url, maxBytes);
        EXPECT_TRUE(driver.runUntil([&] { return r->done(); }, 30)) << url;
        return r;
    }

    test_support::TestServer server;
    rt::World world;
    rt::Driver driver{world};
};

TEST_F(WebTest, ABodyArrivesWithItsFinalAddress) {
    server.file("/doc.json", "{\"Version\": 3}");
    rt::WebRequestHandle r = fetch(server.url("/doc.json"));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), "{\"Version\": 3}");
    EXPECT_EQ(r->finalUrl(), server.url("/doc.json"));
    // A finished request no longer counts as pending, even while its handle is held.
    EXPECT_EQ(world.web().pending(), 0u);
}

TEST_F(WebTest, RedirectsAreFollowedAndRelativeLinksResolveAtTheEnd) {
    server.redirect("/old.json", "/v2/doc.json");
    server.file("/v2/doc.json", "moved");
    rt::WebRequestHandle r = fetch(server.url("/old.json"));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->body(), "moved");
    EXPECT_EQ(r->finalUrl(), server.url("/v2/doc.json"));
    // The base is the address after the redirect: resolved against /old.json, the same link would
    // lose its /v2 folder.
    EXPECT_EQ(rt::resolveAddress(r->finalUrl(), "media/icon0.png"), server.url("/v2/media/icon0.png"));
    EXPECT_EQ(rt::resolveAddress(r->finalUrl(), "https://cdn.example/a.png"), "https://cdn.example/a.png");
}

TEST_F(WebTest, FailuresSayWhatWentWrongAndKeepNoBody) {
    server.status("/missing.json", 404);
    server.file("/big.json", std::string(2000, 'x'));
    server.redirect("/to-ftp", "ftp://127.0.0.1/file");
    server.redirect("/to-file", "file:///etc/passwd");
    // Six redirects lead from /loop0 to /loop6. Five may be followed, which ends at /loop5, and
    // its own redirect is the one too many.
    for (int i = 0; i < 6; ++i) server.redirect("/loop" + std::to_string(i), "/loop" + std::to_string(i + 1));
    struct Case {
        std::string url;
        std::string error;
    };
    // Forbidden schemes are tried both as the first address and as the target of a redirect, since
    // a check of the first address alone would let the second kind through.
    const Case cases[] = {
        {server.url("/missing.json"), "HTTP 404 Not Found"},
        {server.url("/big.json"), "the response is larger than the limit of 1000 bytes"},
        {server.url("/to-ftp"),
         "redirected to ftp://127.0.0.1/file: only http and https addresses are fetched"},
        {server.url("/to-file"), "only http and https addresses are fetched"},
        {server.url("/loop0"), "stopped after 5 redirects"},
        {"ftp://127.0.0.1/doc.json",
         "only http and https addresses are fetched, not ftp://127.0.0.1/doc.json"},
        {"file:///etc/passwd", "only http and https addresses are fetched"},
        {"not an address", "not a web address"},
        {"https://promo.example/doc.json", "this run reaches loopback addresses only"},
    };
    for (const Case& c : cases) {
        // The cap of 1000 bytes holds for every case, but among the bodies served here only the
        // 2000 bytes of /big.json exceed it.
        rt::WebRequestHandle r = fetch(c.url, 1000);
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.url << ": " << r->error();
        EXPECT_EQ(r->body(), "") << c.url;
    }
}

TEST_F(WebTest, AStalledServerIsGivenUpOnAfterTheLowSpeedTime) {
    server.stall("/slow.json");
    // One second keeps the wait far below the 30 that fetch allows.
    world.web().settings().lowSpeedSeconds = 1;
    rt::WebRequestHandle r = fetch(server.url("/slow.json"));
    EXPECT_NE(r->error().find("too slow"), std::string::npos) << r->error();
    EXPECT_EQ(r->body(), "");
}

TEST_F(WebTest, ADownloadEndsAtItsDeadlineHoweverSteadilyItTrickles) {
    // Fast enough for the stall rule, far too slow for its deadline.
    server.trickle("/slow.bin", 1 << 20, 16);
    // With the threshold at one byte a second the trickle does not count as stalled, which leaves
    // the deadline to end the request.
    world.web().settings().lowSpeedBytesPerSecond = 1;
    rt::WebRequestOptions options;
    options.deadlineSeconds = 0.5;
    rt::WebRequestHandle r = world.web().start(server.url("/slow.bin"), options);
    ASSERT_TRUE(driver.runUntil([&] { return r->done(); }, 5));
    EXPECT_EQ(r->error(), "not done within the deadline of 0.5 s");
    // The request starts at the beginning of the test, so the world's clock reads roughly what the
    // request took.
    EXPECT_NEAR(world.clock().realTime(), 0.5, 0.05);
    EXPECT_EQ(r->body(), "");
    // Without one, the same server is still being read when that time is long past.
    rt::WebRequestHandle open = world.web().start(server.url("/slow.bin"), 1 << 20);
    // One second is twice the deadline the first request had.
    driver.run(1);
    EXPECT_FALSE(open->done());
}

TEST_F(WebTest, ABodyStreamsIntoItsFileAsItArrives) {
    test_support::TempFolder folder;
    server.trickle("/video.mp4", 200000, 4096, 'v');
    server.file("/big.mp4", std::string(3000, 'b'));
    std::string error;
    rt::WebRequestOptions options;
    // On failure create gives back an empty pointer and puts the reason in error.
    options.into = rt::PartialFile::create(folder / "video.mp4", error);
    ASSERT_TRUE(options.into) << error;
    // A second owner, so the test can watch the file grow and commit it after the request is done.
    std::shared_ptr<rt::PartialFile> file = options.into;
    rt::WebRequestHandle r = world.web().start(server.url("/video.mp4"), options);
    // Part of it is on the disk, and none of it in memory, while the rest is on its way.
    ASSERT_TRUE(driver.runUntil([&] { return file->size() > 0; }, 5));
    EXPECT_FALSE(r->done());
    EXPECT_EQ(r->body(), "");
    ASSERT_TRUE(driver.runUntil([&] { return r->done(); }, 30));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->body(), "");
    EXPECT_EQ(file->size(), 200000u);
    // The bytes gather under a path of their own; they are read back as video.mp4 only after the
    // commit.
    ASSERT_TRUE(file->commit(error)) << error;
    EXPECT_EQ(rt::readCappedFile(folder / "video.mp4", 1 << 20, error).value_or(""),
              std::string(200000, 'v'));

    // A body over the cap leaves an empty file, which is never committed.
    rt::WebRequestOptions capped;
    capped.maxBytes = 1000;
    capped.into = rt::PartialFile::create(folder / "big.mp4", error);
    // The path is copied out now because the file object is released before the path is checked.
    std::string partial = capped.into->path();
    rt::WebRequestHandle big = fetchWith(server.url("/big.mp4"), capped);
    EXPECT_NE(big->error().find("larger than the limit of 1000 bytes"), std::string::npos) << big->error();
    EXPECT_EQ(big->file()->size(), 0u);
    // The request and the options both hold the partial file. Only when the last holder lets go is
    // the uncommitted file removed, so leaving out either of these two lines would keep it on the
    // disk.
    big = nullptr;
    capped.into = nullptr;
    EXPECT_FALSE(std::filesystem::exists(partial));
    EXPECT_FALSE(std::filesystem::exists(folder / "big.mp4"));
}

TEST_F(WebTest, AnOfflineDeviceFetchesNothing) {
    server.file("/doc.json", "{}");
    world.device().setReachability(rt::Reachability::NotReachable);
    rt::WebRequestHandle r = fetch(server.url("/doc.json"));
    EXPECT_EQ(r->error(), "no network connection");
    // The server's count tells a request that was never sent from one that was sent and failed.
    EXPECT_EQ(server.requests("/doc.json"), 0);
}

TEST_F(WebTest, AMappedAddressIsFetchedFromWhereItPoints) {
    server.file("/served/general.json", "served");
    // The unmapped host is refused in this run as not loopback; the mapping sends it to the test
    // server. The handle keeps both addresses, the one asked for in url() and the one reached in
    // finalUrl().
    world.web().mapAddress("https://promo.example/general.json", server.url("/served/general.json"));
    rt::WebRequestHandle r = fetch("https://promo.example/general.json");
    EXPECT_EQ(r->body(), "served");
    EXPECT_EQ(r->url(), "https://promo.example/general.json");
    EXPECT_EQ(r->finalUrl(), server.url("/served/general.json"));
}

TEST_F(WebTest, ARequestNobodyHoldsIsDropped) {
    server.stall("/slow.json");
    // The returned handle dies at the end of this statement and leaves the request without a
    // holder. The server stalls, so no answer can be what brings pending() to 0.
    world.web().start(server.url("/slow.json"), 1000);
    EXPECT_TRUE(driver.runUntil([&] { return world.web().pending() == 0; }, 1));
}

TEST_F(WebTest, ARoutineAwaitsARequest) {
    server.file("/doc.json", "body");
    std::string got;
    // The coroutine reaches its captures through this lambda object, which therefore has to
    // outlive the routine. It is a named local for that reason; a temporary would be gone before
    // the routine resumes after co_await.
    auto fetcher = [&](rt::World& w) -> rt::Routine {
        rt::WebRequestHandle r = co_await w.web().get(server.url("/doc.json"), 100);
        got = r->body();
    };
    rt::SceneObject& o = world.createObject("Fetcher");
    // The component is here to run the routine; its layout plays no part.
    auto& c = o.addComponent<rt::RectTransform>();
    c.startRoutine("fetch", fetcher(world));
    EXPECT_TRUE(driver.runUntil([&] { return got == "body"; }, 10));
}

}  // namespace
