// One media file of a listed game fetched into the cache: streamed into a partial file as it arrives,
// checked to be a picture (or a video) the game can show, and only then given its name, so a cached
// file is always whole and usable. The cache folder's total size is held under its cap.
#pragma once

#include <string>

#include "crosspromo/promo_settings.h"
#include "platform/routine.h"

namespace rt {
class World;
}

namespace game::promo {

enum class MediaKind { Picture, Video };

// Yields the error text: empty when `fileName` now holds the file from `url`. The download ends after
// `deadlineSeconds` of real time.
rt::Routine fetchMedia(rt::World& world, std::string url, std::string fileName, MediaKind kind,
                       const PromoSettings& settings, double deadlineSeconds);

}  // namespace game::promo
