// `expect file "NAME"`: a file in the run's data folder (docs/scenarios.md).
#pragma once

namespace rt::scenario {
class CommandSet;
}

namespace rt {

void addDataFolderConditions(scenario::CommandSet& commands);

}  // namespace rt
