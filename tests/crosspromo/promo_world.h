// A run of the game's cross-promotion against a server on 127.0.0.1: a world with its own data folder
// and a small scene that carries the popup's handler or the home and loading promotion. A "next
// launch" is a new PromoRun on the same folder.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "crosspromo/cross_promotion.h"
#include "crosspromo/promo_picture.h"
#include "crosspromo/self_cross_promotion_handler.h"
#include "platform/data_files.h"
#include "platform/scenes.h"
#include "platform/scheduler.h"
#include "platform/ui.h"
#include "platform/video_player.h"
#include "support/played_world.h"
#include "support/repository_paths.h"
#include "support/temp_folder.h"
#include "support/test_server.h"

namespace promo_test {

// Reads a sample of at most 8 MiB. A missing or larger file gives an empty text and the reason is
// dropped, so a wrong name shows up later as an empty body on the server and not as an error here.
inline std::string assetBytes(const std::string& name) {
    std::string error;
    return rt::readCappedFile(test_support::assetDir() + "/" + name, 8 << 20, error).value_or("");
}

inline std::string fileText(const test_support::TempFolder& folder, const std::string& name) {
    std::string error;
    return rt::readCappedFile(folder / name, 64 << 20, error).value_or("<none>");
}

// The popup's descriptor: `count` games with relative icon addresses icon0.png, icon1.png ...
inline std::string selfDescriptor(const nlohmann::json& version, int count,
                                  const std::string& iconPrefix = "icon") {
    // Starts as an explicit array, so a count of 0 is written as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"AppTitle", "Game " + std::to_string(i)},
                        {"IconUrl", iconPrefix + std::to_string(i) + ".png"},
                        {"Id", "com.other.game" + std::to_string(i)}});
    // The version may be any JSON value, a number or a text. The same arguments give the same
    // bytes, which lets tests compare the cached file with another call.
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump();
}

// The home and loading descriptor: every game with a video, an icon and a loading picture unless
// `media` says "-".
inline std::string generalDescriptor(int version, int count, const std::string& media = "") {
    // `media` stands in for all three addresses of every game. Left empty, game 1 gets
    // media/video1.mp4, media/icon1.png and media/loading1.jpg, the relative paths that
    // serveSampleMedia fills.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        std::string n = std::to_string(i);
        list.push_back({{"AppTitle", "Game " + n},
                        {"VideoURL", media.empty() ? "media/video" + n + ".mp4" : media},
                        {"IconURL", media.empty() ? "media/icon" + n + ".png" : media},
                        {"LoadingImageURL", media.empty() ? "media/loading" + n + ".jpg" : media},
                        {"Id", "com.other.game" + n},
                        {"AccountName", "Account " + n}});
    }
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump();
}

// The sample folder's media, at /media/... on the server (three games).
inline void serveSampleMedia(test_support::TestServer& server) {
    // Covers games 0 to 2. A test whose list is longer, or whose addresses differ, has to serve
    // those files itself.
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        server.file("/media/video" + n + ".mp4", assetBytes("promo/media/video" + n + ".mp4"), "video/mp4");
        server.file("/media/icon" + n + ".png", assetBytes("promo/media/icon" + n + ".png"), "image/png");
        server.file("/media/loading" + n + ".jpg", assetBytes("promo/media/loading" + n + ".jpg"),
                    "image/jpeg");
    }
}

// The constructor fixes the folder, the seed and the app's id, then one of the open methods builds
// a scene, and settle() plays it to rest. The references handed out point into the run's world and
// end with it.
class PromoRun : public test_support::PlayedWorld {
public:
    // The seed is fixed by default, so a test that draws a game gives the same result each time;
    // tests that care about the draw pass their own.
    explicit PromoRun(const test_support::TempFolder& data, uint64_t seed = 1)
        : PlayedWorld(options(data, seed)) {
        // Set before a scene can start, because the promotions compare the listed ids with it to
        // leave out the running app.
        world.device().setAppIdentifier("com.kestrellane.goldenhour");
    }

    // The popup's scene: the handler, its icon and its play button.
    game::SelfCrossPromotionHandler& openPopup(const std::string& url,
                                               const game::PromoSettings& settings = {}) {
        // The builder takes copies of its arguments, so it does not depend on how long the
        // caller's url and settings live.
        world.scenes().add("Popup", [url, settings](rt::SceneBuilder& b) {
            // The window is a separate object from the handler's, so a test can hide the popup
            // while the handler stays active.
            rt::SceneObject& window = b.object("PromoWindow");
            auto& handler = b.object("Handler").addComponent<game::SelfCrossPromotionHandler>();
            handler.settings = settings;
            // Turned on because many tests judge a launch by the lines it writes to the log.
            handler.logOn = true;
            handler.configFileUrl = url;
            handler.PromoImage = b.object("Icon", &window).addComponent<rt::Image>();
            handler.PromoImage->object().addComponent<game::PromoPicture>();
            handler.PlayBtn = b.object("Play", &window).addComponent<rt::Button>();
            handler.PromoWindow = window;
        });
        world.scenes().load("Popup");
        // One tick is played before the handler is looked up. Downloads may still be under way
        // when the method returns, so a test that needs the end calls settle().
        driver.tick();
        return *world.findObjectOfType<game::SelfCrossPromotionHandler>();
    }

    // The promotion's scene: both spots, their players and the account's branding.
    game::CrossPromotion& openPromotion(const std::string& url, int account = 42,
                                        const game::PromoSettings& settings = {}) {
        world.scenes().add("Promotion", [url, account, settings](rt::SceneBuilder& b) {
            auto& p = b.object("Promotion").addComponent<game::CrossPromotion>();
            p.settings = settings;
            // With 42 the address, name and link below stay as given. Another number can replace
            // them, as the account table test shows with 2.
            p.SelectGameStore = account;
            p.configFileUrl = url;
            p.AccountName = "Our Account";
            p.PlayAccountUrl = "https://store.example/dev?id=Our+Account";
            // Two by two pixels of four bytes make the 16 bytes. The small size sets the branding
            // apart from the sample icons, which are 256 wide.
            p.AccountIcon =
                std::make_shared<rt::Texture>(rt::Texture{2, 2, std::vector<uint8_t>(16, 255), "icon"});
            p.AccountPromoImage =
                std::make_shared<rt::Texture>(rt::Texture{2, 2, std::vector<uint8_t>(16, 9), "promo"});
            p.AccountVideo = rt::VideoClip{"account_promo"};
            rt::SceneObject& home = b.object("Home");
            p.HomeCrossPromotionObject = home;
            p.HomeImage = b.object("HomeImage", &home).addComponent<rt::Image>();
            // The player sits on the image's own object, here and in the loading spot.
            p.HomeVideoPlayer = p.HomeImage->object().addComponent<rt::VideoPlayer>();
            p.HomeGameNameText = b.object("HomeName", &home).addComponent<rt::Text>();
            p.HomeButton = b.object("HomeButton", &home).addComponent<rt::Button>();
            rt::SceneObject& loading = b.object("Loading");
            p.LoadingCrossPromotionObject = loading;
            p.LoadingImage = b.object("LoadingImage", &loading).addComponent<rt::Image>();
            p.LoadingVideoPlayer = p.LoadingImage->object().addComponent<rt::VideoPlayer>();
            p.LoadingScreenIcon = b.object("LoadingIcon", &loading).addComponent<rt::Image>();
            p.LoadingGameNameText = b.object("LoadingName", &loading).addComponent<rt::Text>();
            p.LoadingAccountText = b.object("LoadingAccount", &loading).addComponent<rt::Text>();
            p.LoadingButton = b.object("LoadingButton", &loading).addComponent<rt::Button>();
        });
        world.scenes().load("Promotion");
        driver.tick();
        return *world.findObjectOfType<game::CrossPromotion>();
    }

    // Both counts are needed: a routine can be between two downloads with nothing pending, and a
    // finished download can still have a routine to wake.
    bool idle() { return world.web().pending() == 0 && world.scheduler().routineCount() == 0; }
    // Plays until every download and routine is over.
    void settle(double seconds = 20) {
        // The seconds are an upper limit, not a fixed wait. Running out of time marks the test as
        // failed but lets it go on, so its later checks still report.
        EXPECT_TRUE(driver.runUntil([&] { return idle(); }, seconds));
    }

    // The log lines that start with the text, in order.
    std::vector<std::string> lines(const std::string& start) {
        std::vector<std::string> out;
        // Matches just at the start of a line, so a text that appears further along in a message
        // is not counted.
        for (const rt::LogLine& l : world.log().lines())
            if (l.text.rfind(start, 0) == 0) out.push_back(l.text);
        return out;
    }

private:
    // Static because it is called to build the base class, before the run itself exists.
    static rt::WorldOptions options(const test_support::TempFolder& data, uint64_t seed) {
        rt::WorldOptions o;
        o.seed = seed;
        o.dataDir = data.path().string();
        return o;
    }
};

// How many owned callbacks the button carries: the promotion's one binding.
inline size_t bindings(const rt::Button& button) {
    size_t n = 0;
    // `owned` adds 1 for a callback bound with an owner and 0 for another, so listeners without an
    // owner do not count.
    for (const rt::ClickListener& l : button.onClick) n += l.owned;
    return n;
}

}  // namespace promo_test
