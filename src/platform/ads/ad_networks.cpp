/*
 * Fills the world's list of ad networks with the sandbox ones and keeps at most one network per
 * id. The networks are built on sandbox_, which is declared before the list and therefore outlives
 * them.
 */
#include "platform/ads/ad_networks.h"

#include "platform/ads/sandbox_networks.h"
#include "platform/world.h"

namespace rt {

AdNetworks::AdNetworks(World& world) : sandbox_(world) {
    put(makeSandboxMainNetwork(sandbox_));
    put(makeSandboxVideoNetwork(sandbox_));
    put(makeSandboxBackupNetwork(sandbox_));
}

AdNetworks::~AdNetworks() = default;

void AdNetworks::put(std::unique_ptr<AdNetwork> network) {
    RT_CHECK(network, "an ad network put in place is none");
    for (auto& held : networks_)
        if (held->id() == network->id()) {
            // Replacing destroys the old network, so pointers that find() gave out for it become
            // invalid.
            held = std::move(network);
            return;
        }
    networks_.push_back(std::move(network));
}

AdNetwork* AdNetworks::find(std::string_view id) const {
    for (const auto& held : networks_)
        if (held->id() == id) return held.get();
    return nullptr;
}

bool AdNetworks::loadSandboxSettings(const std::string& path) {
    std::string error;
    if (loadAdSandboxSettings(path, sandbox_.settings(), error)) {
        sandbox_.logInfo("Ad sandbox settings read from " + path);
        return true;
    }
    // An empty error means the file is missing, which is not reported.
    if (!error.empty())
        sandbox_.logError("Ad sandbox settings " + path + ": " + error + "; they are not used");
    return false;
}

}  // namespace rt
