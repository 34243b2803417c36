// The player's data folder: where saved progress and downloaded files live between runs.
#pragma once

#include <string>

namespace app {

// `given` (from --data-dir) or $XDG_DATA_HOME/goldenhour, or ~/.local/share/goldenhour. The folder is
// created if need be and must take a new file. False with the reason, naming the folder, in `error`.
bool prepareDataFolder(const std::string& given, std::string& folder, std::string& error);

}  // namespace app
