// Cross-promotion served from a folder of this machine: `serve FOLDER` in a scenario script, and
// `goldenhour --promo-folder DIR` for a whole run (docs/scenarios.md). The folder's "self.json" stands
// in for the popup's descriptor and its "general.json" for every account's home and loading descriptor.
#pragma once

#include <memory>
#include <string>

namespace rt {
class LoopbackServer;
class World;
namespace scenario {
class CommandSet;
}
}  // namespace rt

namespace game {

// Serves the folder on a loopback port and points every cross-promotion descriptor address there.
// None, with the reason, when the folder cannot be served.
std::unique_ptr<rt::LoopbackServer> servePromoFolder(rt::World& world, const std::string& folder,
                                                     std::string& error);

void addCrossPromoScenarioCommands(rt::scenario::CommandSet& commands);

}  // namespace game
