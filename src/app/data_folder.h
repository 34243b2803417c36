// The player's data folder: where saved progress and downloaded files live between runs.
#pragma once

#include <string>

namespace app {

// `given` (from --data-dir) or $XDG_DATA_HOME/goldenhour, or ~/.local/share/goldenhour. The folder is
// created if need be. It must take a new file, unless it holds `keptFile`, which is then read as it is
// (a read-only folder of saved progress plays read-only). False with the reason, naming the folder, in
// `error`.
bool prepareDataFolder(const std::string& given, const std::string& keptFile, std::string& folder,
                       std::string& error);

}  // namespace app
