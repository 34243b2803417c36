// A headless world whose scenes carry the ad rig the way the game's scenes do, played at 1/60 s.
#pragma once

#include <string>

#include "ads/ads_loader.h"
#include "content/ads_rig.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/ads/main_ad_network.h"
#include "platform/ads/video_ad_network.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace ads_test {

// The player's cash and the pending free-cash flag, as stored.
inline int cash(rt::World& w) {
    return w.prefs().getInt(game::key::kTotalEarning);
}
inline int pending(rt::World& w) {
    return w.prefs().getInt(game::key::kFreeCash);
}

constexpr float kFrame = 1.0f / 60;

inline void run(rt::World& world, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world.tick(kFrame);
}

// Lines of the log at a level, in order.
inline bool logged(rt::World& world, rt::LogLevel level, const std::string& text) {
    for (const rt::LogLine& l : world.log().lines())
        if (l.level == level && l.text == text) return true;
    return false;
}

inline int countLines(rt::World& world, const std::string& fragment) {
    int n = 0;
    for (const rt::LogLine& l : world.log().lines()) n += l.text.find(fragment) != std::string::npos;
    return n;
}

class AdsWorld {
public:
    // On a phone unless a test says otherwise: the banner and single-network operations work only there.
    explicit AdsWorld(rt::Platform platform = rt::Platform::Android, rt::WorldOptions options = {})
        : world(std::move(options)) {
        world.device().setPlatform(platform);
        world.scenes().add("Ads", [](rt::SceneBuilder& b) { content::addAdsRig(b); });
        world.scenes().add("Next", [](rt::SceneBuilder& b) {
            content::addAdsRig(b);
            b.object("NextScreen");
        });
    }
    // The first scene on screen and started; the networks have been asked for their first ads.
    void start() {
        world.scenes().load("Ads");
        world.tick(kFrame);
    }
    // Long enough for every load asked for (and VideoAdNetwork's initialisation) to finish, and for a
    // full-screen ad to close by itself.
    void settle() { run(world, 4.0); }

    game::AdsLoader& ads() { return *game::AdsLoader::instance; }
    rt::AdSandbox& sandbox() { return world.ads().sandbox(); }
    rt::SceneObject* rig() { return world.find(content::kAdsRigName); }

    rt::World world;
};

}  // namespace ads_test
