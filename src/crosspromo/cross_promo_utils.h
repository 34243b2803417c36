// The home and loading promotion's cache in the data folder: the descriptor as downloaded, and per
// listed game its video, icon and loading-screen picture.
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

class CrossPromoUtils {
public:
    static constexpr std::string_view MORE_APPS_FILENAME = "GeneralCrossPromotion.json";
    enum class ImageType { Icon = 0, Promo = 1 };
    // The names of every cached media file start with one of these.
    static constexpr std::string_view kMediaPrefixes[] = {"CPVideo_", "CPIcon_", "CPPromo_"};

    static std::string GetSettingsFilePath(const rt::DataFiles& files);
    static bool ConfigFileExists(const rt::DataFiles& files);
    static std::string VideoFileName(int index);
    // Empty for a type that is neither Icon nor Promo.
    static std::string ImageFileName(int index, ImageType imageType);
    static std::string GetVideoPath(const rt::DataFiles& files, int index);
    static std::string GetImagesPath(const rt::DataFiles& files, int index, ImageType imageType);
    static std::shared_ptr<rt::Texture> LoadPNG(const std::string& path, rt::Log& log);
    static std::shared_ptr<rt::Texture> GetTexture(const rt::DataFiles& files, int index, ImageType imageType,
                                                   rt::Log& log);
};

}  // namespace game
