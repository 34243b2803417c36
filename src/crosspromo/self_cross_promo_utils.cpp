/*
 * Names the popup's cached files and turns a cached icon into a sprite. `GetSprite` goes from
 * index to path to texture to sprite; a missing file travels through as a null texture and ends as
 * a sprite without one, which the caller has to test for.
 */
#include "crosspromo/self_cross_promo_utils.h"

#include <filesystem>

#include "platform/data_files.h"
#include "platform/image_decoder.h"

namespace game {

std::string SelfCrossPromoUtils::GetSettingsFilePath(const rt::DataFiles& files) {
    return files.path(MORE_APPS_FILENAME);
}

bool SelfCrossPromoUtils::ConfigFileExists(const rt::DataFiles& files) {
    return files.exists(MORE_APPS_FILENAME);
}

std::string SelfCrossPromoUtils::ImageFileName(int index) {
    // The index is the game's place in the list: game 2 has "SelfCrossPromo_2.png".
    return "SelfCrossPromo_" + std::to_string(index) + ".png";
}

std::string SelfCrossPromoUtils::GetImagePath(const rt::DataFiles& files, int index) {
    return files.path(ImageFileName(index));
}

std::shared_ptr<rt::Texture> SelfCrossPromoUtils::LoadPNG(const std::string& path, rt::Log& log) {
    // With an error code the file check answers false instead of throwing.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    return rt::loadImageFile(path, log);
}

rt::Sprite SelfCrossPromoUtils::SpriteFromTex2d(const std::shared_ptr<const rt::Texture>& texture) {
    rt::Sprite sprite;
    if (!texture) return sprite;
    sprite.texture = std::make_shared<rt::Texture>(*texture);
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = kPixelsPerUnit;
    return sprite;
}

rt::Sprite SelfCrossPromoUtils::GetSprite(const rt::DataFiles& files, int index, rt::Log& log) {
    return SpriteFromTex2d(LoadPNG(GetImagePath(files, index), log));
}

}  // namespace game
