#include "content/essential_assets.h"

#include "content/level_table.h"
#include "content/menu_data.h"
#include "platform/log.h"

namespace content {

std::string checkEssentialAssets(const std::string& assetDir) {
    // The loaders the scenes use, so that what is checked here is what the game will read.
    rt::Log log;
    loadLevelTable(assetDir, log);
    loadMenuData(assetDir, log);
    for (const rt::LogLine& line : log.lines())
        if (line.level == rt::LogLevel::Error) return line.text;
    return {};
}

}  // namespace content
