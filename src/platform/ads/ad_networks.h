// The world's ad networks, held by id: MainAdNetwork, VideoAdNetwork and BackupAdNetwork. Every run
// starts with the sandbox implementations; a phone build or a test puts others in place (by the same
// id) before the game's network components start. The world calls update() once a frame, so events
// arrive on the main loop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/check.h"

namespace rt {

class World;

class AdNetworks {
public:
    // The file in the data folder that sets up the sandbox for a run.
    static constexpr const char* kSandboxFile = "ad_sandbox.json";

    explicit AdNetworks(World& world);
    ~AdNetworks();

    // Puts a network in place, instead of the one with its id if there is one.
    void put(std::unique_ptr<AdNetwork> network);
    // The network with this id, or none.
    AdNetwork* find(std::string_view id) const;
    // The network of an SDK interface, by its kId: `ads().get<MainAdNetwork>()`. One that is not in
    // place is a programmer's error.
    template <class Sdk>
    Sdk& get() const {
        AdNetwork* network = find(Sdk::kId);
        RT_CHECK(network, "no ad network " + std::string(Sdk::kId) + " is in place");
        return static_cast<Sdk&>(*network);
    }

    AdSandbox& sandbox() { return sandbox_; }
    // Reads sandbox settings from a file; a missing file changes nothing, a bad one is an error in
    // the log and changes nothing either.
    bool loadSandboxSettings(const std::string& path);

    void update(float realSeconds) { sandbox_.update(realSeconds); }

private:
    AdSandbox sandbox_;
    std::vector<std::unique_ptr<AdNetwork>> networks_;
};

}  // namespace rt
