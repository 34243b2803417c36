/*
 * Builds the sandbox with the three networks that run on it, and reads the sandbox's settings
 * file.
 */
#include "platform/ads/ad_networks.h"

#include "platform/ads/sandbox_networks.h"
#include "platform/world.h"

namespace rt {

// sandbox_ is declared first in the class, so it exists before the networks that are given it and
// is destroyed after them.
AdNetworks::AdNetworks(World& world)
    : sandbox_(world),
      main_(makeSandboxMainNetwork(sandbox_)),
      video_(makeSandboxVideoNetwork(sandbox_)),
      backup_(makeSandboxBackupNetwork(sandbox_)) {}

AdNetworks::~AdNetworks() = default;

bool AdNetworks::loadSandboxSettings(const std::string& path) {
    std::string error;
    if (loadAdSandboxSettings(path, sandbox_.settings(), error)) {
        sandbox_.logInfo("Ad sandbox settings read from " + path);
        return true;
    }
    if (!error.empty())
        sandbox_.logError("Ad sandbox settings " + path + ": " + error + "; they are not used");
    return false;
}

}  // namespace rt
