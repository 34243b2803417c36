// Scenario commands for the ad sandbox (docs/scenarios.md): how each network and kind of ad behaves,
// and `expect ad NETWORK KIND [COUNT]`.
#pragma once

namespace rt::scenario {
class CommandSet;
}

namespace rt {

void addAdScenarioCommands(scenario::CommandSet& commands);

}  // namespace rt
