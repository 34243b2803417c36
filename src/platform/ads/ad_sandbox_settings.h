// How the simulated ad networks behave in a run. The defaults are an SDK in test mode: every network
// initialises, every load fills after a short delay and every show completes.
#pragma once

#include <array>
#include <string>

#include "platform/ads/ad_types.h"

namespace rt {

// What a run may ask of the sandbox: a count or a time beyond these is an error, never a run that
// takes minutes and gigabytes to send its events.
inline constexpr int kMostRewardEvents = 10;
inline constexpr float kLongestAdSeconds = 3600;
inline constexpr float kLargestRewardAmount = 1e6f;

struct AdBehaviour {
    bool fills = true;
    float delaySeconds = 1.5f;  // real time from a load request to its fill (or failure)
    AdOutcome outcome = AdOutcome::Completed;
    int rewardEvents = 1;  // how many reward events a completed rewarded show sends, 0 to kMostRewardEvents
};

struct AdSandboxSettings {
    std::array<bool, kAdNetworkCount> initialises{true, true, true};
    std::array<std::array<AdBehaviour, kAdKindCount>, kAdNetworkCount> behaviour{};
    float initSeconds = 0.5f;        // VideoAdNetwork's initialisation
    float fullScreenSeconds = 3.0f;  // how long a full-screen ad stays up
    // In the window the player closes a full-screen ad; headless runs close it when its time is up.
    bool playerCloses = false;
    float rewardAmount = 10;
    std::string rewardType = "coins";

    AdBehaviour& of(AdNetworkId network, AdKind kind) {
        return behaviour[static_cast<size_t>(network)][static_cast<size_t>(kind)];
    }
    const AdBehaviour& of(AdNetworkId network, AdKind kind) const {
        return behaviour[static_cast<size_t>(network)][static_cast<size_t>(kind)];
    }
    bool& initialisesOf(AdNetworkId network) { return initialises[static_cast<size_t>(network)]; }
    bool initialisesOf(AdNetworkId network) const { return initialises[static_cast<size_t>(network)]; }
};

// Reads settings over `settings` from a JSON document (the layout is in docs/scenarios.md). On any
// error the reason goes to `error`, `settings` is left as it was and the result is false.
bool parseAdSandboxSettings(const std::string& json, AdSandboxSettings& settings, std::string& error);
// The same from a file (a regular one, of at most kSmallFileCap bytes). A missing file is not an error:
// false with `error` empty.
bool loadAdSandboxSettings(const std::string& path, AdSandboxSettings& settings, std::string& error);

}  // namespace rt
