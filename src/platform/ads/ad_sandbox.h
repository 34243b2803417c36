// The machinery the three simulated ad networks share: events delivered later on the main loop (real
// time, so loads go on while the game is paused), the one full-screen ad that may be up at a time,
// the banners on the screen, and the record of what was shown. Headless it logs what a player would
// see; when the player closes ads (the window), the overlay shows them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_sandbox_settings.h"
#include "platform/ads/ad_types.h"

namespace rt {

class World;

struct AdShowRecord {
    AdNetworkId network;
    AdKind kind;
};

// A banner of one network as the screen sees it.
struct AdBannerState {
    AdNetworkId network = AdNetworkId::Main;
    AdPosition position = AdPosition::Bottom;
    bool visible = false;
    std::function<void()> onClick;  // the player taps it
};

// What a network does at each point of a full-screen show. All are called on the main loop.
struct FullScreenHooks {
    std::function<void()> opened;
    std::function<void()> clicked;
    std::function<void(AdOutcome)> ended;  // Completed or Skipped
    std::function<void()> failed;          // the ad could not show
};

struct FullScreenAd {
    AdNetworkId network;
    AdKind kind;
    double length = 0;
    double remaining = 0;
};

class AdSandbox {
public:
    explicit AdSandbox(World& world);

    World& world() const { return world_; }
    AdSandboxSettings& settings() { return settings_; }
    const AdSandboxSettings& settings() const { return settings_; }
    const AdBehaviour& behaviour(AdNetworkId network, AdKind kind) const {
        return settings_.of(network, kind);
    }
    bool online() const;
    void logInfo(std::string_view text) const;
    void logWarning(std::string_view text) const;
    void logError(std::string_view text) const;

    bool initialised(AdNetworkId network) const { return initialised_[static_cast<size_t>(network)]; }
    void setInitialised(AdNetworkId network) { initialised_[static_cast<size_t>(network)] = true; }

    // Runs `event` after `seconds` of real time on the main loop (0: next frame). A failure inside it
    // is logged and play goes on.
    void after(double seconds, std::function<void()> event);

    // Puts a full-screen ad up; when its behaviour says the show fails, `failed` runs instead (the ad is
    // used up either way). False, with nothing run, while another full-screen ad is up: the ad is kept.
    bool showFullScreen(AdNetworkId network, AdKind kind, FullScreenHooks hooks);
    const std::optional<FullScreenAd>& fullScreen() const { return fullScreen_; }
    // The player's close button: before the countdown ends the ad counts as skipped.
    void closeFullScreen();
    void clickFullScreen();

    std::shared_ptr<AdBannerState> makeBanner(AdNetworkId network);
    void setBannerVisible(AdBannerState& banner, bool visible);
    // Banners whose owners still hold them.
    std::vector<std::shared_ptr<AdBannerState>> banners() const;

    const std::vector<AdShowRecord>& shows() const { return shows_; }
    int shownCount(AdNetworkId network, AdKind kind) const;

    // From the world's frame: due events, the full-screen countdown, the overlay.
    void update(float realSeconds);

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> event;
    };
    void run(const std::function<void()>& event);
    void endFullScreen(AdOutcome outcome);

    World& world_;
    AdSandboxSettings settings_;
    std::array<bool, kAdNetworkCount> initialised_{};
    double now_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    std::optional<FullScreenAd> fullScreen_;
    FullScreenHooks fullScreenHooks_;
    std::vector<std::weak_ptr<AdBannerState>> banners_;
    std::vector<AdShowRecord> shows_;
    AdOverlay overlay_;
};

}  // namespace rt
