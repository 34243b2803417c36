// The level's scenario commands (docs/scenarios.md): `autopilot on|off`.
#pragma once

namespace rt::scenario {
class CommandSet;
}

namespace content {

void addLevelScenarioCommands(rt::scenario::CommandSet& commands);

}  // namespace content
