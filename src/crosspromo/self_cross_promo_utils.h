// The popup's cache in the data folder: the descriptor as downloaded, one icon per listed game, and a
// note of the descriptor version the icons were last all fetched for.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace rt {
class DataFiles;
class Log;
}  // namespace rt

namespace game {

class SelfCrossPromoUtils {
public:
    static constexpr std::string_view MORE_APPS_FILENAME = "Olvane_SelfCrossPromo.json";
    // Every file of the popup's cache but the descriptor starts with this.
    static constexpr std::string_view kFilePrefix = "SelfCrossPromo_";
    // Written after every icon of a descriptor has been fetched: a start that finds another version
    // here (a kill between the new descriptor and its icons) fetches them all again.
    static constexpr std::string_view ICONS_VERSION_FILENAME = "SelfCrossPromo_IconsVersion.txt";
    static constexpr float kPixelsPerUnit = 40;

    static std::string GetSettingsFilePath(const rt::DataFiles& files);
    static bool ConfigFileExists(const rt::DataFiles& files);
    static std::string ImageFileName(int index);
    static std::string GetImagePath(const rt::DataFiles& files, int index);
    // The picture in the file, or none when there is no such file (or it does not decode: logged).
    static std::shared_ptr<rt::Texture> LoadPNG(const std::string& path, rt::Log& log);
    // A copy of the texture as a sprite with its pivot at the centre, 40 pixels to the unit.
    static rt::Sprite SpriteFromTex2d(const std::shared_ptr<const rt::Texture>& texture);
    static rt::Sprite GetSprite(const rt::DataFiles& files, int index, rt::Log& log);
};

}  // namespace game
