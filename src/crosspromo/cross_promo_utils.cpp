/*
 * Maps a game's position in the promotion list to its cached file names, and those names to paths
 * in the data folder. The name functions are the single source of the naming, so writers and
 * readers of the cache agree; GetTexture chains name, path and PNG loading.
 */
#include "crosspromo/cross_promo_utils.h"

#include "crosspromo/self_cross_promo_utils.h"
#include "platform/data_files.h"

namespace game {

std::string CrossPromoUtils::GetSettingsFilePath(const rt::DataFiles& files) {
    return files.path(MORE_APPS_FILENAME);
}

bool CrossPromoUtils::ConfigFileExists(const rt::DataFiles& files) {
    return files.exists(MORE_APPS_FILENAME);
}

std::string CrossPromoUtils::VideoFileName(int index) {
    return "CPVideo_" + std::to_string(index) + ".mp4";
}

// Names depend on the index alone: index 2 gives CPIcon_2.png whichever game stands there, so a
// changed list needs its old files removed.
std::string CrossPromoUtils::ImageFileName(int index, ImageType imageType) {
    switch (imageType) {
        case ImageType::Icon:
            return "CPIcon_" + std::to_string(index) + ".png";
        case ImageType::Promo:
            return "CPPromo_" + std::to_string(index) + ".png";
    }
    return {};
}

std::string CrossPromoUtils::GetVideoPath(const rt::DataFiles& files, int index) {
    return files.path(VideoFileName(index));
}

std::string CrossPromoUtils::GetImagesPath(const rt::DataFiles& files, int index, ImageType imageType) {
    std::string name = ImageFileName(index, imageType);
    // An empty name stays empty and does not become the path of the folder itself.
    return name.empty() ? name : files.path(name);
}

std::shared_ptr<rt::Texture> CrossPromoUtils::LoadPNG(const std::string& path, rt::Log& log) {
    return SelfCrossPromoUtils::LoadPNG(path, log);
}

std::shared_ptr<rt::Texture> CrossPromoUtils::GetTexture(const rt::DataFiles& files, int index,
                                                         ImageType imageType, rt::Log& log) {
    return LoadPNG(GetImagesPath(files, index, imageType), log);
}

}  // namespace game
